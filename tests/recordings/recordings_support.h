// What the recordings tests share: a private folder, WAV bytes made to
// order, and a take with its store and intake as the control holds them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sample_intake.h"
#include "recordings/take_access.h"
#include "tests/support/take_state.h"
#include "tests/support/temp_folder.h"

namespace quillo::testing {

// A 44-byte header stating `rate`, `bits`, `channels`, then `dataBytes` bytes
// counting up from `firstByte`.
std::vector<uint8_t> wavBytes(uint32_t rate, uint16_t bits, uint16_t channels, size_t dataBytes,
                              uint8_t firstByte = 1);
// A header followed by `samples`.
std::vector<uint8_t> wavOfSamples(uint32_t rate, const std::vector<int16_t>& samples);

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readFile(const std::string& path);
bool fileExists(const std::string& path);

// An intake host that records nothing and stops nothing.
struct QuietIntakeHost final : audio::IntakeHost {
  bool autoStopEnabled() const override { return false; }
  void stopRecordingFromIntake() override {}
  void requestRepaint() override { ++repaints; }
  void postEndOfRecording() override {}
  void trace(const char*) override {}
  int repaints = 0;
};

// The take stores with a module folder of their own.
struct TakeRig {
  TempFolder folder;
  std::string moduleFolder = folder.slashed();
  audio::Take take;
  audio::SampleStore store;
  QuietIntakeHost host;
  audio::SampleIntake intake{take, store, host};
  recordings::TakeAccess access{take, store, intake, moduleFolder};

  // A take as a recording leaves it: `samples` at 16000 Hz, 16 bits, with its wave buffer.
  void recordSamples(const std::vector<int16_t>& samples);
};

}  // namespace quillo::testing
