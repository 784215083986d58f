// Writes the control's picture in both modes, idle and mid-recording, at
// 400x200 and at a small size, the waveform at several zooms, the meter also
// with a host's texts, colours and range, as PNG files into the folder it is
// given. Both builds write the same set of files, so their pictures can be
// compared.
#include <cstdio>
#include <string>
#include <vector>

#include "display/panel_snapshot.h"
#include "panel_states.h"

using namespace quillo::display;

namespace {

struct State {
  bool waveform = true;
  bool recording = false;
  double zoom = 1;    // the meter ignores it
  bool host = false;  // the meter's texts, colours and range set by a host
};

std::vector<State> states() {
  std::vector<State> all;
  for (const bool recording : {false, true}) {
    for (const double zoom : {1.0, 2.5, 8.0}) all.push_back({true, recording, zoom, false});
    for (const bool host : {false, true}) all.push_back({false, recording, 1, host});
  }
  return all;
}

std::string fileName(const State& s, int32_t width, int32_t height) {
  char zoom[16];
  std::snprintf(zoom, sizeof zoom, "%g", s.zoom);
  return std::string(s.waveform ? "waveform" : "meter") + "-" + (s.recording ? "recording" : "idle") +
         "-" + std::to_string(width) + "x" + std::to_string(height) +
         (s.waveform ? std::string("-zoom") + zoom : "") + (s.host ? "-host" : "") + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  struct Size {
    int32_t width, height;
  };
  bool ok = true;
  for (const Size size : {Size{400, 200}, Size{160, 60}}) {
    for (const State& s : states()) {
      testing::PanelUnderTest t;
      t.panel.DisplayWav(s.waveform);
      t.panel.SetZoom(s.zoom);
      if (s.host) {
        t.panel.SetProgressString("Take", "Level", "aim");
        t.panel.SetVolumeColor(200, 40, 40);
        t.panel.SetProgressColor(30, 120, 60);
        t.panel.SetVolumSpan(20, 80, "ok");
      }
      if (s.recording) {
        t.panel.setProgressBarDuration(10);
        testing::recordBlocks(t.panel, testing::speechLikeSamples(3 * 16000));
      }
      const std::string path = folder + "/" + fileName(s, size.width, size.height);
      const bool written = renderPanelToPng(t.panel, size.width, size.height, path);
      std::printf("%s %s\n", written ? "wrote" : "FAILED", path.c_str());
      ok = ok && written;
    }
  }
  return ok ? 0 : 1;
}
