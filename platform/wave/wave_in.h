// Wave input: the default recording device, delivering filled buffers in
// the order they were queued to a thread's message queue.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "../apartment/message_queue.h"
#include "../system/system_error.h"
#include "wave_format.h"

namespace quillo::platform {

// The buffer-filled notification: param1 = the device, param2 = the WaveBuffer.
constexpr uint32_t kWaveInData = 960;

class WaveInDevice {
 public:
  virtual ~WaveInDevice() = default;
  virtual bool prepare(WaveBuffer& buffer) = 0;
  virtual bool unprepare(WaveBuffer& buffer) = 0;
  // Queues a prepared buffer; it comes back through the notification when full.
  virtual bool add(WaveBuffer& buffer) = 0;
  virtual bool start() = 0;
  // Pauses recording; queued buffers stay queued.
  virtual bool stop() = 0;
  // Stops recording and returns every queued buffer as filled, each with
  // the bytes it holds (possibly 0), in queue order.
  virtual bool reset() = 0;

  // Why the device refused a call or stopped delivering ("" while it has
  // not): the audio server's own text, say. Any thread may ask.
  std::string fault() const;

 protected:
  void setFault(const std::string& text);

 private:
  mutable std::mutex faultMutex_;
  std::string fault_;
};

// A count of none, a refused format or a refused open keeps its cause in
// lastError(): what was attempted, the system's code (0 where it gave none)
// and the text a recording's fault reads: the file and what is wrong with
// it, the audio server's own text.
class WaveIn : public LastError {
 public:
  virtual ~WaveIn() = default;
  virtual int deviceCount() = 0;
  // Whether the default device would accept the format, without opening it.
  virtual bool supports(const WaveFormat& format) = 0;
  // Opens the default device; filled buffers are posted to `notify`. Null when refused.
  virtual std::unique_ptr<WaveInDevice> open(const WaveFormat& format, MessageQueue& notify) = 0;
};

// The input chosen by QUILLO_AUDIO: "pulse" (default: the system's device,
// PulseAudio on Linux, winmm on Windows), "file:PATH" (a WAV
// file played as the microphone in real time; "file-fast:PATH" as fast as
// buffers are queued) or "null" (no device).
std::unique_ptr<WaveIn> makeWaveIn();
std::unique_ptr<WaveIn> makeWaveIn(const std::string& setting);

// Formats every backend accepts: mono PCM u8/s16 or float32, rate 1..384000 Hz.
bool isSupportedInputFormat(const WaveFormat& format);

}  // namespace quillo::platform
