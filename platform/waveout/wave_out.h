// Wave output: the first output device, fed one whole buffer at a time,
// after winmm's waveOut calls. No completion notification: the owner polls
// the position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/system_error.h"
#include "platform/wave/wave_format.h"

namespace quillo::platform {

// A refused call keeps its cause in lastError().
class WaveOutDevice : public LastError {
 public:
  virtual ~WaveOutDevice() = default;
  // Stops output, forgets every buffer written and clears a pause: the next
  // write plays at once and the position counts from 0 again.
  virtual bool reset() = 0;
  virtual bool prepare(WaveBuffer& buffer) = 0;
  // Plays a prepared buffer after anything still queued. The buffer stays the
  // caller's and must outlive its playback or the next reset.
  virtual bool write(WaveBuffer& buffer) = 0;
  // Holds the output where it is; queued data stays.
  virtual bool pause() = 0;
  // Samples played since the last reset, never more than were written.
  virtual int64_t position() = 0;
};

class WaveOut : public LastError {
 public:
  virtual ~WaveOut() = default;
  // Opens output device `id` (0 is the first device) for a PCM `format`.
  // Null, with lastError() saying why, when refused.
  virtual std::unique_ptr<WaveOutDevice> open(int id, const WaveFormat& format) = 0;
};

// The output chosen by QUILLO_AUDIO_OUT: "pulse" (default: the audio
// server's default sink, PULSE_SINK when set), "null" (a device with a clock
// that plays nothing) or "null:PATH" (the same, appending the raw bytes of
// every buffer written to PATH).
std::unique_ptr<WaveOut> makeWaveOut();
std::unique_ptr<WaveOut> makeWaveOut(const std::string& setting);

}  // namespace quillo::platform
