// A mixer held in memory, for tests and hosts without an audio server: one
// device whose lines and controls the owner lays out, and a count of opens
// and closes. Refused calls can be arranged.
#pragma once

#include <vector>

#include "mixer.h"

namespace quillo::platform {

struct MemoryMixerLine {
  uint32_t componentType = kMixerSourceUndefined;
  std::string name;
  bool hasVolume = true;  // a volume control with bounds 0..65535
  uint32_t volume = 0;
};

struct MemoryMixerLayout {
  bool present = true;          // false: no mixer device at all
  bool opensRefused = false;    // the device exists but refuses to open
  bool valuesRefused = false;   // reads and writes of values are refused
  std::optional<MemoryMixerLine> waveIn;  // the recording destination
  std::vector<MemoryMixerLine> sources;   // the recording destination's sources
};

class MemoryMixer final : public Mixer {
 public:
  explicit MemoryMixer(MemoryMixerLayout layout) : layout_(std::move(layout)) {}

  int deviceCount() override { return layout_.present ? 1 : 0; }
  std::unique_ptr<MixerDevice> open(int device) override;

  MemoryMixerLayout& layout() { return layout_; }
  int openDevices() const { return opens_ - closes_; }
  int opens() const { return opens_; }

 private:
  friend class MemoryMixerDevice;
  MemoryMixerLayout layout_;
  int opens_ = 0;
  int closes_ = 0;
};

}  // namespace quillo::platform
