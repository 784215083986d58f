// Recording through winmm: a few blocks of its own cycle through the wave
// mapper's input; a thread woken by the device's event hands each filled
// block to the queued buffers in order.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "queued_wave_in.h"
#include "system_wave_in.h"
#include "winmm_format.h"

namespace quillo::platform {

namespace {

constexpr int kBlocks = 4;
constexpr int kBlockMs = 50;  // close to the device's clock, as the other backends

class WinmmWaveInDevice final : public QueuedWaveInDevice {
 public:
  explicit WinmmWaveInDevice(MessageQueue& notify) : QueuedWaveInDevice(notify) {}

  ~WinmmWaveInDevice() override {
    if (!handle_) return;
    closing_ = true;
    waveInReset(handle_);
    SetEvent(event_);
    if (thread_.joinable()) thread_.join();
    for (auto& header : headers_) waveInUnprepareHeader(handle_, &header, sizeof header);
    waveInClose(handle_);
    CloseHandle(event_);
  }

  // False, with `record` saying why, when the device or a block is refused.
  bool open(const WaveFormat& format, SystemError& record) {
    event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!event_) {
      record = win32Error("CreateEvent", GetLastError());
      return false;
    }
    const WAVEFORMATEX f = winmmFormat(format);
    const MMRESULT opened =
        waveInOpen(&handle_, WAVE_MAPPER, &f, reinterpret_cast<DWORD_PTR>(event_), 0, CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
      handle_ = nullptr;
      CloseHandle(event_);
      record = winmmError("waveInOpen", opened);
      return false;
    }
    const size_t blockBytes = static_cast<size_t>(format.avgBytesPerSec) * kBlockMs / 1000;
    blocks_.assign(kBlocks, std::vector<char>(std::max<size_t>(blockBytes, format.blockAlign)));
    headers_.assign(kBlocks, WAVEHDR{});
    for (int i = 0; i < kBlocks; ++i) {
      headers_[i].lpData = blocks_[i].data();
      headers_[i].dwBufferLength = static_cast<DWORD>(blocks_[i].size());
      MMRESULT result = waveInPrepareHeader(handle_, &headers_[i], sizeof headers_[i]);
      if (result == MMSYSERR_NOERROR) result = waveInAddBuffer(handle_, &headers_[i], sizeof headers_[i]);
      if (result != MMSYSERR_NOERROR) {
        record = winmmError("queue a recording block", result);
        return false;
      }
    }
    thread_ = std::thread([this] { collect(); });
    return true;
  }

 private:
  bool onStart() override { return waveInStart(handle_) == MMSYSERR_NOERROR; }
  bool onStop() override { return waveInStop(handle_) == MMSYSERR_NOERROR; }

  // The blocks come back in the order they were added.
  void collect() {
    size_t next = 0;
    while (!closing_) {
      WaitForSingleObject(event_, 100);
      while (!closing_ && (headers_[next].dwFlags & WHDR_DONE)) {
        WAVEHDR& header = headers_[next];
        if (header.dwBytesRecorded > 0) deliver(header.lpData, header.dwBytesRecorded);
        header.dwBytesRecorded = 0;
        waveInAddBuffer(handle_, &header, sizeof header);
        next = (next + 1) % headers_.size();
      }
    }
  }

  HWAVEIN handle_ = nullptr;
  HANDLE event_ = nullptr;
  std::vector<std::vector<char>> blocks_;
  std::vector<WAVEHDR> headers_;
  std::atomic<bool> closing_{false};
  std::thread thread_;
};

class WinmmWaveIn final : public WaveIn {
 public:
  int deviceCount() override { return static_cast<int>(waveInGetNumDevs()); }

  bool supports(const WaveFormat& format) override {
    if (!isSupportedInputFormat(format)) return false;
    const WAVEFORMATEX f = winmmFormat(format);
    return waveInOpen(nullptr, WAVE_MAPPER, &f, 0, 0, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR;
  }

  std::unique_ptr<WaveInDevice> open(const WaveFormat& format, MessageQueue& notify) override {
    if (!isSupportedInputFormat(format)) return nullptr;
    auto device = std::make_unique<WinmmWaveInDevice>(notify);
    if (!device->open(format, errorRecord())) return nullptr;
    return device;
  }
};

}  // namespace

std::unique_ptr<WaveIn> makeSystemWaveIn() { return std::make_unique<WinmmWaveIn>(); }

}  // namespace quillo::platform
