#include "system_wave_out.h"

#include <algorithm>
#include <vector>

#include "platform/pulse/pulse_connection.h"

namespace quillo::platform {

namespace {

constexpr const char* kClientName = "quillo";
// Latency asked of the server: the end of a playback is seen this much after
// the server has it, at most.
constexpr pa_usec_t kTargetLatencyUs = 50'000;

// Each write plays on a playback stream of its own, so a reset (dropping the
// stream) is immediate and the stream's clock is the position since the
// reset. The server pulls the buffer through the write callback; the clock
// (interpolated, latency-corrected) says how much of it has been heard.
// Once everything is with the server a drain is asked for: when the server
// reports the stream empty, all of it has been heard, whatever the clock
// says (after an underrun the clock can stay short of the end, as its last
// latency estimate is never revised).
class PulseWaveOutDevice final : public WaveOutDevice {
 public:
  PulseWaveOutDevice(std::unique_ptr<PulseConnection> connection, const WaveFormat& format)
      : connection_(std::move(connection)) {
    spec_.format = format.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec_.rate = static_cast<uint32_t>(format.samplesPerSec);
    spec_.channels = 1;
    frameBytes_ = pa_frame_size(&spec_);
  }

  ~PulseWaveOutDevice() override {
    PulseConnection::Lock lock(*connection_);
    dropStream();
  }

  bool reset() override {
    PulseConnection::Lock lock(*connection_);
    dropStream();
    return true;
  }

  bool prepare(WaveBuffer& buffer) override { return buffer.prepared = true; }

  bool write(WaveBuffer& buffer) override {
    if (!buffer.prepared) return false;
    PulseConnection::Lock lock(*connection_);
    if (stream_) {  // behind what is queued: this device keeps one buffer, so it follows on
      append(buffer);
      return true;
    }
    if (!openStream()) return fail(connection_->cause("open a playback stream"));
    append(buffer);
    return true;
  }

  bool pause() override {
    PulseConnection::Lock lock(*connection_);
    if (!stream_) return true;
    auto* op = pa_stream_cork(stream_, 1, signalDone, connection_->loop());
    return connection_->wait(op) || fail(connection_->cause("pa_stream_cork"));
  }

  int64_t position() override {
    PulseConnection::Lock lock(*connection_);
    if (!stream_) return 0;
    const int64_t written = static_cast<int64_t>(total_ / frameBytes_);
    // A stream the server dropped plays no more: all of it counts as played,
    // so whoever waits for the end is not kept waiting.
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)) || drained_) return written;
    pa_usec_t played = 0;
    if (pa_stream_get_time(stream_, &played) < 0) return 0;
    return std::min(written, static_cast<int64_t>(played * spec_.rate / 1'000'000));
  }

 private:
  static void signalDone(pa_stream*, int, void* loop) { pulseSignal(static_cast<pa_threaded_mainloop*>(loop)); }

  bool openStream() {
    stream_ = pa_stream_new(connection_->context(), "playback", &spec_, nullptr);
    if (!stream_) return false;
    pa_stream_set_state_callback(
        stream_, [](pa_stream*, void* loop) { pulseSignal(static_cast<pa_threaded_mainloop*>(loop)); },
        connection_->loop());
    pa_stream_set_write_callback(
        stream_, [](pa_stream*, size_t bytes, void* self) { static_cast<PulseWaveOutDevice*>(self)->feed(bytes); },
        this);
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kTargetLatencyUs, &spec_));
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE |
                                                      PA_STREAM_ADJUST_LATENCY);
    // The sink: PULSE_SINK when set, else the server's default.
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) {
      dropStream();
      return false;
    }
    const bool settled = connection_->waitUntil([&] {
      const auto state = pa_stream_get_state(stream_);
      return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    });
    if (settled && pa_stream_get_state(stream_) == PA_STREAM_READY) return true;
    dropStream();
    return false;
  }

  void append(const WaveBuffer& buffer) {
    cancelDrain();  // more to play: the stream is empty only after this too
    pending_.insert(pending_.end(), buffer.data, buffer.data + buffer.length);
    total_ += buffer.length;
    feed(pa_stream_writable_size(stream_));
  }

  // On either thread, with the loop locked: hands the server what it asks
  // for. Once everything is with the server, playback is started even when
  // the buffer is shorter than the server's prebuffering.
  void feed(size_t bytes) {
    if (!stream_ || bytes == static_cast<size_t>(-1)) return;
    const size_t chunk = std::min(bytes, pending_.size() - sent_);
    if (chunk > 0) {
      pa_stream_write(stream_, pending_.data() + sent_, chunk, nullptr, 0, PA_SEEK_RELATIVE);
      sent_ += chunk;
    }
    if (sent_ == pending_.size() && chunk > 0) {
      if (auto* op = pa_stream_trigger(stream_, nullptr, nullptr)) pa_operation_unref(op);
      cancelDrain();
      drain_ = pa_stream_drain(stream_, onDrained, this);
    }
  }

  // On the loop's thread, with the loop locked. A cancelled drain never calls.
  static void onDrained(pa_stream*, int success, void* self) {
    if (success) static_cast<PulseWaveOutDevice*>(self)->drained_ = true;
  }

  void cancelDrain() {
    if (drain_) {
      pa_operation_cancel(drain_);
      pa_operation_unref(drain_);
      drain_ = nullptr;
    }
    drained_ = false;
  }

  void dropStream() {
    cancelDrain();
    if (stream_) {
      pa_stream_set_write_callback(stream_, nullptr, nullptr);
      pa_stream_set_state_callback(stream_, nullptr, nullptr);
      pa_stream_disconnect(stream_);
      pa_stream_unref(stream_);
      stream_ = nullptr;
    }
    pending_.clear();
    sent_ = 0;
    total_ = 0;
  }

  std::unique_ptr<PulseConnection> connection_;
  pa_sample_spec spec_{};
  size_t frameBytes_ = 2;
  pa_stream* stream_ = nullptr;
  std::vector<char> pending_;  // what this stream plays, copied: the server may ask for it later
  size_t sent_ = 0;            // bytes of pending_ handed to the server
  size_t total_ = 0;           // bytes written since the reset
  pa_operation* drain_ = nullptr;  // the drain asked for once everything was sent
  bool drained_ = false;           // the server has played all of it
};

class PulseWaveOut final : public WaveOut {
 public:
  std::unique_ptr<WaveOutDevice> open(int id, const WaveFormat& format) override {
    const bool pcm = format.formatTag == kWaveFormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16);
    if (id != 0 || !pcm || format.channels != 1 || format.samplesPerSec <= 0 ||
        static_cast<uint32_t>(format.samplesPerSec) > PA_RATE_MAX) {
      fail({"open output " + std::to_string(id), 0,
            id != 0 ? "no such device: the audio server is device 0" : "not a mono 8- or 16-bit PCM format"});
      return nullptr;
    }
    auto connection = PulseConnection::connect(kClientName, errorRecord());
    if (!connection) return nullptr;
    return std::make_unique<PulseWaveOutDevice>(std::move(connection), format);
  }
};

}  // namespace

std::unique_ptr<WaveOut> makeSystemWaveOut() { return std::make_unique<PulseWaveOut>(); }

}  // namespace quillo::platform
