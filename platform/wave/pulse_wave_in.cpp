/*
 * Records from a PulseAudio server through its threaded main loop. open() makes a connection for
 * the new device, connects a mono stream that begins corked, and waits until the server accepts or
 * refuses it. Captured fragments then arrive in readable() on the loop's thread and go through
 * deliver() into the queued buffers. Code on other threads holds the connection's Lock while it
 * touches the stream, and the state and completion callbacks signal the loop to wake those waits.
 * Failures while opening go into the error record, later ones to setFault().
 */
#include "system_wave_in.h"

#include <string>
#include <vector>

#include "queued_wave_in.h"
#include "../pulse/pulse_connection.h"

namespace quillo::platform {

namespace {

constexpr const char* kClientName = "quillo";

// Relies on a format that isSupportedInputFormat() has accepted: a width other than 8 or 16
// becomes 32-bit float, and format.channels is not consulted.
pa_sample_spec sampleSpecOf(const WaveFormat& format) {
  pa_sample_spec sampleSpec{};
  sampleSpec.format = format.bitsPerSample == 8 ? PA_SAMPLE_U8 : format.bitsPerSample == 16 ? PA_SAMPLE_S16LE : PA_SAMPLE_FLOAT32LE;
  sampleSpec.rate = static_cast<uint32_t>(format.samplesPerSec);
  sampleSpec.channels = 1;
  return sampleSpec;
}

// A record stream created corked: start uncorks it (dropping what the
// server held before), stop corks it again.
class PulseWaveInDevice final : public QueuedWaveInDevice {
 public:
  PulseWaveInDevice(std::unique_ptr<PulseConnection> connection, MessageQueue& notify)
      : QueuedWaveInDevice(notify), connection_(std::move(connection)) {}

  ~PulseWaveInDevice() override {
    // The lock keeps the loop's thread out of the callbacks during teardown. They are cleared
    // before the disconnect, because its state change would otherwise call into an object being
    // destroyed. The lock is released at the end of this body, before connection_ itself goes.
    PulseConnection::Lock lock(*connection_);
    if (stream_) {
      pa_stream_set_read_callback(stream_, nullptr, nullptr);
      pa_stream_set_state_callback(stream_, nullptr, nullptr);
      pa_stream_disconnect(stream_);
      pa_stream_unref(stream_);
    }
  }

  // False, with `record` saying why, when the stream does not become ready.
  bool connect(const WaveFormat& format, SystemError& record) {
    const pa_sample_spec sampleSpec = sampleSpecOf(format);
    PulseConnection::Lock lock(*connection_);
    // Puts what could not be done in front of the server's reason. It returns false so that a
    // failing step can record and leave in one statement.
    auto refuse = [&](const char* operation) {
      record = connection_->cause(operation);
      record.text = "cannot open a recording stream: " + record.text;
      return false;
    };
    stream_ = pa_stream_new(connection_->context(), "capture", &sampleSpec, nullptr);
    if (!stream_) return refuse("pa_stream_new");
    pa_stream_set_state_callback(
        stream_, [](pa_stream* s, void* self) { static_cast<PulseWaveInDevice*>(self)->stateChanged(s); }, this);
    pa_stream_set_read_callback(
        stream_, [](pa_stream* s, size_t, void* self) { static_cast<PulseWaveInDevice*>(self)->readable(s); },
        this);
    // Fragments of about 50 ms keep delivery close to the device's clock.
    pa_buffer_attr attr{};
    // The value -1 leaves the maximum buffer length to the server.
    attr.maxlength = static_cast<uint32_t>(-1);
    // For 16-bit mono at 16000 Hz, 50 ms comes to 1600 bytes.
    attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(50'000, &sampleSpec));
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    // The null device name selects the server's default source.
    if (pa_stream_connect_record(stream_, nullptr, &attr, flags) < 0) return refuse("pa_stream_connect_record");
    // Connecting is asynchronous: the call above merely sends the request. stateChanged() signals
    // the loop at each change, and the wait ends on ready or on a state that can no longer become
    // ready.
    const bool settled = connection_->waitUntil([&] {
      const auto state = pa_stream_get_state(stream_);
      return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    });
    return (settled && pa_stream_get_state(stream_) == PA_STREAM_READY) || refuse("pa_stream_connect_record");
  }

 private:
  bool onStart() override { return cork(false); }
  bool onStop() override { return cork(true); }

  bool cork(bool corked) {
    PulseConnection::Lock lock(*connection_);
    // Flushed while still corked, so the first bytes delivered after a start were not left over
    // from before it.
    if (!corked) connection_->wait(pa_stream_flush(stream_, signalDone, connection_->loop()));
    const bool done = connection_->wait(pa_stream_cork(stream_, corked ? 1 : 0, signalDone, connection_->loop()));
    if (!done) setFault(connection_->failure());  // the caller says what could not be done
    return done;
  }

  // On the main loop's thread: a stream the server ends delivers no more.
  void stateChanged(pa_stream* s) {
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(s)))
      setFault("the audio server ended the recording: " + connection_->failure());
    pulseSignal(connection_->loop());
  }

  static void signalDone(pa_stream*, int, void* loop) { pulseSignal(static_cast<pa_threaded_mainloop*>(loop)); }

  // On the main loop's thread, with its lock held.
  void readable(pa_stream* s) {
    const void* data;
    size_t bytes;
    // A peek that yields zero bytes means the buffer is empty, and there is then nothing to drop.
    while (pa_stream_readable_size(s) > 0 && pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) {
      if (data) {
        deliver(static_cast<const char*>(data), bytes);
      } else {  // a hole in the stream: silence of that length
        silence_.assign(bytes, 0);
        deliver(silence_.data(), bytes);
      }
      // The peeked data belongs to the stream until this call, so it comes after deliver() has
      // copied it. It is also needed when no buffer was queued, or the next peek would return the
      // same fragment.
      pa_stream_drop(s);
    }
  }

  std::unique_ptr<PulseConnection> connection_;
  pa_stream* stream_ = nullptr;
  std::vector<char> silence_;
};

class PulseWaveIn final : public WaveIn {
 public:
  int deviceCount() override {
    auto connection = connect();
    if (!connection) return 0;
    struct Count {
      pa_threaded_mainloop* loop;
      int sources = 0;
    } count{connection->loop()};
    PulseConnection::Lock lock(*connection);
    // The callback comes once for each source with eol 0, then a last time with a non-zero eol and
    // no source, which wakes the wait.
    connection->wait(pa_context_get_source_info_list(
        connection->context(),
        [](pa_context*, const pa_source_info* info, int eol, void* userdata) {
          auto* c = static_cast<Count*>(userdata);
          if (eol) pulseSignal(c->loop);
          else if (info) ++c->sources;
        },
        &count));
    if (count.sources == 0) fail({"list recording sources", 0, "the audio server has no recording source"});
    return count.sources;
  }

  bool supports(const WaveFormat& format) override { return isSupportedInputFormat(format); }

  std::unique_ptr<WaveInDevice> open(const WaveFormat& format, MessageQueue& notify) override {
    if (!isSupportedInputFormat(format)) return nullptr;
    auto connection = connect();
    if (!connection) return nullptr;
    auto device = std::make_unique<PulseWaveInDevice>(std::move(connection), notify);
    // On failure the record is already filled, and the device's destructor releases the stream, if
    // one was made, and the connection.
    if (!device->connect(format, errorRecord())) return nullptr;
    return device;
  }

 private:
  // The record's text says what could not be done, as a recording's fault reads it.
  std::unique_ptr<PulseConnection> connect() {
    auto connection = PulseConnection::connect(kClientName, errorRecord());
    if (!connection) errorRecord().text = "cannot connect to the audio server: " + errorRecord().text;
    return connection;
  }
};

}  // namespace

std::unique_ptr<WaveIn> makeSystemWaveIn() { return std::make_unique<PulseWaveIn>(); }

}  // namespace quillo::platform
