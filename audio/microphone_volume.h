// The recording level of the microphone: the volume control of the
// microphone source line that feeds the recording destination of mixer
// device 0. Every call opens the mixer, finds the control, acts and closes
// the mixer again; nothing is kept between calls. Values pass through
// unchanged in the mixer's own units.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/mixer/mixer.h"

namespace quillo::audio {

// What GetMicVolume gives when no mixer, recording destination or volume
// control is found, or reading the value is refused. The mixer's values are
// unsigned and never reach 2^31 (PulseAudio's valid volumes end at
// 0x7FFFFFFF, a system mixer's at 65535), so -1 never stands for a real level.
inline constexpr int32_t kMicVolumeUnknown = -1;

class MicrophoneVolume {
 public:
  explicit MicrophoneVolume(std::unique_ptr<platform::Mixer> mixer) : mixer_(std::move(mixer)) {}

  // Silent when anything is missing or refused. The host's long goes to the
  // mixer as the same 32 bits, unsigned.
  void set(int32_t volume);
  int32_t get();

 private:
  std::unique_ptr<platform::Mixer> mixer_;
};

}  // namespace quillo::audio
