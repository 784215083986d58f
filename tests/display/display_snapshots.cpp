// Writes the control's picture in both modes, idle and mid-recording, at
// 400x200 and at a small size, the waveform at several zooms, as PNG files
// into the folder it is given. Both builds write the same set of files, so
// their pictures can be compared.
#include <cstdio>
#include <string>
#include <vector>

#include "display/panel_snapshot.h"
#include "panel_states.h"

using namespace quillo::display;

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  struct Size {
    int32_t width, height;
  };
  bool ok = true;
  for (const Size size : {Size{400, 200}, Size{160, 60}}) {
    for (const bool waveform : {true, false}) {
      for (const bool recording : {false, true}) {
        // The meter ignores the zoom.
        const std::vector<double> zooms = waveform ? std::vector<double>{1, 2.5, 8} : std::vector<double>{1};
        for (const double zoom : zooms) {
          testing::PanelUnderTest t;
          t.panel.DisplayWav(waveform);
          t.panel.SetZoom(zoom);
          if (recording) {
            t.panel.setProgressBarDuration(10);
            testing::recordBlocks(t.panel, testing::speechLikeSamples(3 * 16000));
          }
          char zoomName[16];
          std::snprintf(zoomName, sizeof zoomName, "%g", zoom);
          const std::string path = folder + "/" + (waveform ? "waveform" : "meter") + "-" +
                                   (recording ? "recording" : "idle") + "-" +
                                   std::to_string(size.width) + "x" +
                                   std::to_string(size.height) +
                                   (waveform ? std::string("-zoom") + zoomName : "") + ".png";
          const bool written = renderPanelToPng(t.panel, size.width, size.height, path);
          std::printf("%s %s\n", written ? "wrote" : "FAILED", path.c_str());
          ok = ok && written;
        }
      }
    }
  }
  return ok ? 0 : 1;
}
