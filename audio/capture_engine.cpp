#include "capture_engine.h"

#include <chrono>
#include <utility>

#include "platform/system/trace.h"

namespace quillo::audio {

using platform::WaveBuffer;

CaptureEngine::CaptureEngine(std::unique_ptr<platform::WaveIn> input, TakeLock& lock)
    : input_(std::move(input)),
      lock_(lock),
      thread_([this] { captureLoop(); }) {}

CaptureEngine::~CaptureEngine() {
  {
    DeviceGuard guard(deviceLock_);
    closeStopped();
    if (device_) close();
  }
  settle();
  messages_.postQuit();
  thread_.join();
}

bool CaptureEngine::start() { return start(16000, 16); }

bool CaptureEngine::start(int32_t rate, int32_t bits) {
  DeviceGuard guard(deviceLock_);
  rate_ = rate;
  bits_ = bits;
  if (running_) return true;
  fault_.clear();
  closeStopped();
  if (device_) close();
  if (!open()) return false;
  for (auto& header : headers_) {
    if (!device_->add(header)) return fail("the recording device refused a buffer");
  }
  running_ = 1;
  return device_->start() || fail("the recording device does not start");
}

bool CaptureEngine::fail(const std::string& what) {
  const std::string cause = device_ && !device_->fault().empty() ? device_->fault() : what;
  fault_ = cause;
  platform::trace("Cannot record: %s\n", cause.c_str());
  return false;
}

std::string CaptureEngine::fault() const {
  DeviceGuard guard(deviceLock_);
  if (!fault_.empty()) return fault_;
  return device_ ? device_->fault() : std::string();
}

bool CaptureEngine::deviceOpen() const {
  DeviceGuard guard(deviceLock_);
  return device_ != nullptr;
}

std::string CaptureEngine::inputFault(const std::string& otherwise) const {
  const platform::SystemError& cause = input_->lastError();
  return cause ? cause.text : otherwise;
}

bool CaptureEngine::open() {
  format_ = {};
  format_.formatTag = bits_ == 32 ? platform::kWaveFormatFloat : platform::kWaveFormatPcm;
  format_.channels = 1;
  format_.samplesPerSec = rate_;
  format_.bitsPerSample = static_cast<uint16_t>(bits_);
  format_.blockAlign = static_cast<uint16_t>(bits_ / 8);
  // Wraps like the 32-bit field for absurd rates, which the device refuses anyway.
  format_.avgBytesPerSec = static_cast<int32_t>(static_cast<uint32_t>(rate_) * format_.blockAlign);
  if (input_->deviceCount() <= 0) return fail(inputFault("no recording device"));
  if (!input_->supports(format_))
    return fail(inputFault("the recording device does not take " + std::to_string(rate_) + " Hz at " +
                           std::to_string(bits_) + " bits"));
  device_ = input_->open(format_, messages_);
  if (!device_) return fail(inputFault("the recording device does not open"));
  for (int i = 0; i < kBufferCount; ++i) {
    WaveBuffer& h = headers_[i];
    h.data = reinterpret_cast<char*>(buffers_[i].data());
    h.length = 2 * kBufferWords;
    h.user = reinterpret_cast<uintptr_t>(this);
    if (!device_->prepare(h)) return fail("the recording device refused a buffer");
  }
  return true;
}

void CaptureEngine::stop() {
  if (!running_.exchange(0)) return;
  closeDue_ = true;
  if (onCaptureThread()) stoppedOnCaptureThread_ = true;
}

void CaptureEngine::closeStopped() {
  if (!closeDue_.exchange(false) || !device_) return;
  if (!device_->stop() || !device_->reset()) {
    const std::string cause = device_->fault();
    platform::trace("Cannot stop recording: %s\n", cause.empty() ? "the recording device refused" : cause.c_str());
    return;
  }
  close();
}

void CaptureEngine::close() {
  if (running_) {
    running_ = 0;
    device_->stop();
  }
  device_->reset();
  for (auto& h : headers_) device_->unprepare(h);
  device_.reset();
  closedSinceSettle_ = true;
}

void CaptureEngine::settle() {
  bool closed;
  {
    DeviceGuard guard(deviceLock_);
    closeStopped();
    closed = std::exchange(closedSinceSettle_, false);
  }
  if (onCaptureThread() && receiver_) receiver_->automaticStopClosed();
  if (!closed) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  if (!onCaptureThread()) drain();
}

void CaptureEngine::drain() {
  std::unique_lock guard(drainMutex_);
  const uint64_t ticket = ++drainsAsked_;
  messages_.post({kDrainMessage, 0, 0});
  drained_.wait(guard, [&] { return drainsDone_ >= ticket; });
}

void CaptureEngine::handle(WaveBuffer& h) {
  {
    TakeGuard guard(lock_);
    if (h.bytesRecorded > 0 && running_ && receiver_)
      receiver_->receiveSamples(reinterpret_cast<const uint16_t*>(h.data), static_cast<int32_t>(h.bytesRecorded / 2));
  }
  // The intake may have stopped the recording: read the flag again.
  DeviceGuard guard(deviceLock_);
  if (running_ && device_) device_->add(h);
}

void CaptureEngine::captureLoop() {
  platform::ThreadMessage message;
  while (messages_.waitMessage(message)) {
    if (message.id == kDrainMessage) {
      std::lock_guard guard(drainMutex_);
      ++drainsDone_;
      drained_.notify_all();
      continue;
    }
    if (message.id != platform::kWaveInData) continue;
    handle(*reinterpret_cast<WaveBuffer*>(message.param2));
    // An automatic stop closes the device and pauses here, with no lock held.
    if (std::exchange(stoppedOnCaptureThread_, false)) settle();
  }
}

}  // namespace quillo::audio
