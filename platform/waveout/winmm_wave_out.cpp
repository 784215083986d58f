// Playback through winmm's output devices: each buffer written is the
// caller's own, under a wave header prepared for it once.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/wave/winmm_format.h"
#include "system_wave_out.h"

namespace quillo::platform {

namespace {

class WinmmWaveOutDevice final : public WaveOutDevice {
 public:
  WinmmWaveOutDevice(HWAVEOUT handle, const WaveFormat& format) : handle_(handle), format_(format) {}

  ~WinmmWaveOutDevice() override {
    waveOutReset(handle_);
    for (auto& [buffer, header] : headers_) waveOutUnprepareHeader(handle_, header.get(), sizeof(WAVEHDR));
    waveOutClose(handle_);
  }

  bool reset() override {
    written_ = 0;
    // A reset device stays paused; the next write must play at once.
    return succeeded(waveOutReset(handle_), "waveOutReset") && succeeded(waveOutRestart(handle_), "waveOutRestart");
  }

  bool prepare(WaveBuffer& buffer) override {
    auto& header = headers_[&buffer];
    if (header) waveOutUnprepareHeader(handle_, header.get(), sizeof(WAVEHDR));
    header = std::make_unique<WAVEHDR>();
    header->lpData = buffer.data;
    header->dwBufferLength = buffer.length;
    buffer.prepared = succeeded(waveOutPrepareHeader(handle_, header.get(), sizeof(WAVEHDR)), "waveOutPrepareHeader");
    return buffer.prepared;
  }

  bool write(WaveBuffer& buffer) override {
    const auto found = headers_.find(&buffer);
    if (!buffer.prepared || found == headers_.end()) return false;
    if (!succeeded(waveOutWrite(handle_, found->second.get(), sizeof(WAVEHDR)), "waveOutWrite")) return false;
    written_ += buffer.length / std::max<uint16_t>(format_.blockAlign, 1);
    return true;
  }

  bool pause() override { return succeeded(waveOutPause(handle_), "waveOutPause"); }

  int64_t position() override {
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (waveOutGetPosition(handle_, &time, sizeof time) != MMSYSERR_NOERROR) return 0;
    const int64_t played = time.wType == TIME_SAMPLES ? int64_t(time.u.sample)
                           : time.wType == TIME_BYTES ? int64_t(time.u.cb) / std::max<uint16_t>(format_.blockAlign, 1)
                                                      : 0;
    return std::min(played, written_);
  }

 private:
  // True for MMSYSERR_NOERROR; otherwise the result is kept as the last error.
  bool succeeded(MMRESULT result, const char* operation) {
    return result == MMSYSERR_NOERROR || fail(winmmError(operation, result));
  }

  HWAVEOUT handle_;
  WaveFormat format_;
  std::map<WaveBuffer*, std::unique_ptr<WAVEHDR>> headers_;
  int64_t written_ = 0;  // samples written since the reset
};

class WinmmWaveOut final : public WaveOut {
 public:
  std::unique_ptr<WaveOutDevice> open(int id, const WaveFormat& format) override {
    const std::string operation = "waveOutOpen " + std::to_string(id);
    if (id < 0) {
      fail(winmmError(operation, MMSYSERR_BADDEVICEID));
      return nullptr;
    }
    const WAVEFORMATEX f = winmmFormat(format);
    HWAVEOUT handle = nullptr;
    if (const MMRESULT r = waveOutOpen(&handle, static_cast<UINT>(id), &f, 0, 0, CALLBACK_NULL); r != MMSYSERR_NOERROR) {
      fail(winmmError(operation, r));
      return nullptr;
    }
    return std::make_unique<WinmmWaveOutDevice>(handle, format);
  }
};

}  // namespace

std::unique_ptr<WaveOut> makeSystemWaveOut() { return std::make_unique<WinmmWaveOut>(); }

}  // namespace quillo::platform
