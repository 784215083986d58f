// The lesson host. For now it records one utterance through the control,
// fed from a WAV file as the microphone, and reports the take.
//
//   quillo-lesson [--input FILE.wav] [--time MS] [--out TAKE.wav]
//
// With no arguments it plays the bundled sample utterance as the microphone.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "control/quillo_ctrl.h"

#ifndef QUILLO_SAMPLE_WAV
#error "QUILLO_SAMPLE_WAV names the bundled sample utterance"
#endif

namespace {

struct Options {
  std::string input = QUILLO_SAMPLE_WAV;
  int time = 4000;
  std::string out = "take.wav";
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    if (a == "--input") o.input = argv[++i];
    else if (a == "--time") o.time = std::atoi(argv[++i]);
    else if (a == "--out") o.out = argv[++i];
    else return false;
  }
  return o.time > 1000;
}

class EndOfRecording final : public quillo::control::EventSink {
 public:
  void fireEvent(int32_t dispid) override { ended = ended || dispid == quillo::control::kEventEndReco; }
  bool ended = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: quillo-lesson [--input FILE.wav] [--time MS (above 1000)] [--out TAKE.wav]\n");
    return 2;
  }
  if (!std::ifstream(o.input)) {
    std::fprintf(stderr, "quillo-lesson: cannot read %s\n", o.input.c_str());
    return 1;
  }
  EndOfRecording events;
  quillo::control::CQuilloCtrl control(events, quillo::platform::makeWaveIn("file:" + o.input));
  auto& apartment = quillo::platform::Apartment::current();

  std::printf("recording %d ms from %s\n", o.time, o.input.c_str());
  control.StartRecord(o.time);
  int lastTenth = -1;
  apartment.runUntil(
      [&] {
        std::lock_guard lock(control.take().lock);
        const auto& store = control.sampleStore();
        const int tenth = static_cast<int>(store.progress() * 10);
        if (tenth != lastTenth && !events.ended) {
          lastTenth = tenth;
          std::printf("  progress %3.0f%%  level %4.2f\n", store.progress() * 100.0, store.level());
        }
        return events.ended;
      },
      std::chrono::milliseconds(o.time + 10000));
  if (!events.ended) {
    std::fprintf(stderr, "quillo-lesson: the recording did not end\n");
    return 1;
  }

  std::lock_guard lock(control.take().lock);
  const auto& take = control.take();
  const auto& store = control.sampleStore();
  const double seconds = static_cast<double>(take.samples.size()) / 16000.0;
  std::printf("take: %zu samples (%.2f s), level %.2f, progress %.2f\n", take.samples.size(), seconds,
              store.level(), store.progress());
  if (!take.waveBuffer) {
    std::fprintf(stderr, "quillo-lesson: no wave buffer\n");
    return 1;
  }
  // The wave buffer is a complete WAV image: its 44-byte header and the samples.
  std::ofstream out(o.out, std::ios::binary);
  out.write(reinterpret_cast<const char*>(take.waveBuffer.get()), std::streamsize(take.waveCount) * 2);
  if (!out) {
    std::fprintf(stderr, "quillo-lesson: cannot write %s\n", o.out.c_str());
    return 1;
  }
  std::printf("saved %s\n", o.out.c_str());
  return 0;
}
