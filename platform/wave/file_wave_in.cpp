/*
 * Plays a WAV file into queued record buffers as if a microphone had captured it. open() reads and
 * converts the whole file first, then gives the bytes to a device whose worker thread loops in
 * play(). That thread asks the base class how much the front buffer still takes, waits for the
 * clock when pacing is on, and passes the block to deliver(). Starting, stopping and closing steer
 * it through flags under this class's mutex, which is separate from the base class's queue mutex.
 */
#include "file_wave_in.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "queued_wave_in.h"
#include "sample_codec.h"

namespace quillo::platform {

namespace {

class FileWaveInDevice final : public QueuedWaveInDevice {
 public:
  FileWaveInDevice(std::vector<char> audio, const WaveFormat& format, bool realTime,
                   MessageQueue& notify)
      : QueuedWaveInDevice(notify),
        audio_(std::move(audio)),
        silence_(format.bitsPerSample == 8 ? char(0x80) : char(0)),
        bytesPerSecond_(static_cast<double>(format.samplesPerSec) * format.bitsPerSample / 8),
        realTime_(realTime),
        worker_([this] { play(); }) {}

  ~FileWaveInDevice() override {
    {
      // Set under the lock so the worker cannot miss it between testing its condition and going to
      // sleep. The join then keeps the members alive until the worker has left them.
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }

  bool add(WaveBuffer& buffer) override {
    const bool ok = QueuedWaveInDevice::add(buffer);
    wake_.notify_all();
    return ok;
  }

 private:
  bool onStart() override {
    {
      std::lock_guard lock(mutex_);
      running_ = true;
      startedAt_ = std::chrono::steady_clock::now();
      // This count restarts together with the clock, while position_ keeps its place, so a second
      // start goes on where the file had got to.
      bytesSinceStart_ = 0;
    }
    wake_.notify_all();
    return true;
  }

  bool onStop() override {
    std::lock_guard lock(mutex_);
    running_ = false;
    return true;
  }

  // Delivers one front buffer's worth at a time: the file's next bytes,
  // then silence. In real time each block waits for the clock to reach it.
  void play() {
    std::vector<char> block;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return closing_ || running_; });
      if (closing_) return;
      if (!running_) continue;
      lock.unlock();
      const size_t want = spaceInFrontBuffer();
      lock.lock();
      if (want == 0) {
        // add() notifies without holding this mutex, so its signal can fall between the space
        // check and this wait; the 5 ms limit bounds the delay that causes.
        wake_.wait_for(lock, std::chrono::milliseconds(5));
        continue;
      }
      if (realTime_) {
        // Measured from the start, not from the previous block, so small delays do not add up. At
        // 16000 Hz and 16 bits, 3200-byte buffers fall due after 100 ms, 200 ms and so on.
        const auto due = startedAt_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>((bytesSinceStart_ + want) / bytesPerSecond_));
        if (wake_.wait_until(lock, due, [this] { return closing_ || !running_; })) continue;
      }
      block.assign(want, silence_);
      // With 1000 bytes left and 3200 wanted, 1000 come from the file and 2200 stay silence. Past
      // the end the inner min makes this 0.
      const size_t fromFile = std::min(want, audio_.size() - std::min(position_, audio_.size()));
      std::copy_n(audio_.begin() + static_cast<std::ptrdiff_t>(std::min(position_, audio_.size())), fromFile,
                  block.begin());
      position_ += want;
      bytesSinceStart_ += want;
      lock.unlock();
      deliver(block.data(), block.size());
      lock.lock();
    }
  }

  const std::vector<char> audio_;
  const char silence_;
  const double bytesPerSecond_;
  const bool realTime_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool running_ = false;
  bool closing_ = false;
  size_t position_ = 0;  // the file plays once per opening, across stops
  size_t bytesSinceStart_ = 0;
  std::chrono::steady_clock::time_point startedAt_;
  std::thread worker_;  // last: starts once everything above exists
};

class FileWaveIn final : public WaveIn {
 public:
  FileWaveIn(std::string path, bool realTime) : path_(std::move(path)), realTime_(realTime) {}
  int deviceCount() override { return 1; }
  bool supports(const WaveFormat& format) override { return isSupportedInputFormat(format); }
  std::unique_ptr<WaveInDevice> open(const WaveFormat& format, MessageQueue& notify) override {
    if (!isSupportedInputFormat(format)) return nullptr;
    std::string why;
    auto wav = readWavFile(path_, &why);
    if (!wav) {
      fail({"read " + path_, 0, std::move(why)});
      return nullptr;
    }
    return std::make_unique<FileWaveInDevice>(audioInFormat(std::move(*wav), format), format, realTime_, notify);
  }

 private:
  const std::string path_;
  const bool realTime_;
};

class NullWaveIn final : public WaveIn {
 public:
  // Recorded at construction because open() answers null without writing a reason.
  NullWaveIn() { fail({"open the recording device", 0, "no recording device (QUILLO_AUDIO=null)"}); }
  int deviceCount() override { return 0; }
  bool supports(const WaveFormat&) override { return false; }
  std::unique_ptr<WaveInDevice> open(const WaveFormat&, MessageQueue&) override { return nullptr; }
};

}  // namespace

std::unique_ptr<WaveIn> makeFileWaveIn(const std::string& path, bool realTime) {
  return std::make_unique<FileWaveIn>(path, realTime);
}

std::unique_ptr<WaveIn> makeNullWaveIn() { return std::make_unique<NullWaveIn>(); }

}  // namespace quillo::platform
