// The PulseAudio server as mixer device 0. Its recording destination lists
// the server's sources in the server's order; the default source is the
// microphone line and every other source is of undefined type, so the
// microphone volume acts on the default source. Each source line has one
// volume control in PulseAudio volume units (0 = muted, 65536 = 100 %),
// set on all channels alike and read as the loudest channel.
#include <pulse/pulseaudio.h>

#include <vector>

#include "mixer.h"
#include "platform/pulse/pulse_connection.h"

namespace quillo::platform {

namespace {

constexpr const char* kClientName = "quillo mixer";
// PulseAudio reserves this value as its invalid index, so a real source cannot share the
// destination's id.
constexpr uint32_t kDestinationId = UINT32_MAX;  // source lines carry their source index

// Own copies of the fields needed from pa_source_info, whose strings are valid only while the
// listing callback runs.
struct SourceLine {
  uint32_t index = 0;
  std::string name;
  std::string description;
  uint8_t channels = 1;
};

// destination() has to succeed first: it fills the snapshot of sources in which the other calls
// look up their lines. A source that appears later is not found until destination() is called
// again.
class PulseMixerDevice final : public MixerDevice {
 public:
  PulseMixerDevice(std::unique_ptr<PulseConnection> connection, std::string serverName)
      : connection_(std::move(connection)), serverName_(std::move(serverName)) {}

  std::string name() const override { return serverName_; }

  std::optional<MixerLine> destination(uint32_t componentType) override {
    // The type is tested first, so an unsupported one costs no round trip to the server.
    if (componentType != kMixerDestinationWaveIn || !listSources()) return std::nullopt;
    return MixerLine{kDestinationId, componentType, static_cast<uint32_t>(sources_.size()), "Recording"};
  }

  std::optional<MixerLine> source(const MixerLine& destination, uint32_t index) override {
    if (destination.id != kDestinationId || index >= sources_.size()) return std::nullopt;
    const SourceLine& s = sources_[index];
    // The server names its default source rather than giving its index, hence the comparison by
    // name.
    const uint32_t type = s.name == defaultSource_ ? kMixerSourceMicrophone : kMixerSourceUndefined;
    return MixerLine{s.index, type, 0, s.description.empty() ? s.name : s.description};
  }

  std::optional<MixerControl> control(const MixerLine& line, uint32_t controlType) override {
    // The destination itself has no volume of its own.
    if (controlType != kMixerControlVolume || !sourceLine(line.id)) return std::nullopt;
    // The control borrows the line's id, since a source has just this one control; setValue and
    // value use it as the source index.
    return MixerControl{line.id, controlType, "Volume", PA_VOLUME_MUTED, PA_VOLUME_NORM};
  }

  bool setValue(const MixerControl& control, uint32_t value) override {
    const SourceLine* line = sourceLine(control.id);
    // Values PulseAudio cannot represent are refused before they reach it.
    if (!line) return fail({"set volume of source line " + std::to_string(control.id), 0, "no such source"});
    if (!PA_VOLUME_IS_VALID(value))
      return fail({"set volume of source " + line->name, 0, "not a PulseAudio volume: " + std::to_string(value)});
    pa_cvolume volume;
    // Writes the value into as many channels as the source was listed with: 32768 on a stereo
    // source becomes 32768 for left and right, about half of the volume range.
    pa_cvolume_set(&volume, line->channels, value);
    // Lives on this stack while the loop thread's callback writes to it. That holds because wait()
    // returns only once the operation has ended or been cancelled.
    struct Result {
      pa_threaded_mainloop* loop;
      bool ok = false;
    } result{connection_->loop(), {}};
    // Taken before the request is issued, so the callback cannot run and signal until wait()
    // releases the lock by sleeping.
    PulseConnection::Lock lock(*connection_);
    // The result of wait() is not needed: without an operation, after a time-out or on a refusal,
    // ok simply stays false.
    connection_->wait(pa_context_set_source_volume_by_index(
        connection_->context(), line->index, &volume,
        [](pa_context*, int success, void* userdata) {
          auto* r = static_cast<Result*>(userdata);
          r->ok = success != 0;
          pulseSignal(r->loop);
        },
        &result));
    return result.ok || fail(connection_->cause("pa_context_set_source_volume_by_index " + line->name));
  }

  std::optional<uint32_t> value(const MixerControl& control) override {
    if (!sourceLine(control.id)) {
      fail({"get volume of source line " + std::to_string(control.id), 0, "no such source"});
      return std::nullopt;
    }
    // The volume stays empty unless the server delivers the source, so an empty optional covers a
    // vanished source as well as a time-out.
    struct Result {
      pa_threaded_mainloop* loop;
      std::optional<uint32_t> volume;
    } result{connection_->loop(), {}};
    PulseConnection::Lock lock(*connection_);
    connection_->wait(pa_context_get_source_info_by_index(
        connection_->context(), control.id,
        [](pa_context*, const pa_source_info* info, int eol, void* userdata) {
          auto* r = static_cast<Result*>(userdata);
          // The callback runs once with the source's info and again with eol set, or just with a
          // negative eol on an error. Signalling only at eol lets the wait end after the volume
          // has been stored.
          if (eol) pulseSignal(r->loop);
          else if (info) r->volume = pa_cvolume_max(&info->volume);
        },
        &result));
    if (!result.volume) fail(connection_->cause("pa_context_get_source_info_by_index " + std::to_string(control.id)));
    return result.volume;
  }

 private:
  // Reads the default source's name and the list of sources.
  bool listSources() {
    // Collects both replies away from the members, so a failed listing leaves the previous
    // snapshot in place.
    struct Listing {
      pa_threaded_mainloop* loop;
      std::vector<SourceLine> sources;
      std::string defaultSource;
      bool complete = false;
      bool serverAnswered = false;
    } listing{connection_->loop(), {}, {}};
    PulseConnection::Lock lock(*connection_);
    connection_->wait(pa_context_get_server_info(
        connection_->context(),
        [](pa_context*, const pa_server_info* info, void* userdata) {
          auto* l = static_cast<Listing*>(userdata);
          if (info) {
            l->serverAnswered = true;
            // The server may have no default source; the name then stays empty.
            if (info->default_source_name) l->defaultSource = info->default_source_name;
          }
          pulseSignal(l->loop);
        },
        &listing));
    connection_->wait(pa_context_get_source_info_list(
        connection_->context(),
        [](pa_context*, const pa_source_info* info, int eol, void* userdata) {
          auto* l = static_cast<Listing*>(userdata);
          if (eol) {
            // A positive eol marks the end of the list and a negative one an error, so a list that
            // broke off midway is not taken as complete.
            l->complete = eol > 0;
            pulseSignal(l->loop);
          } else if (info) {
            l->sources.push_back({info->index, info->name ? info->name : "",
                                  info->description ? info->description : "", info->volume.channels});
          }
        },
        &listing));
    if (!listing.serverAnswered || !listing.complete) return fail(connection_->cause("list the audio server's sources"));
    // Replacing the list invalidates pointers that sourceLine returned earlier.
    sources_ = std::move(listing.sources);
    defaultSource_ = std::move(listing.defaultSource);
    return true;
  }

  // Searches by the server's index, which is not the position in the list: sources with indexes 1
  // and 4 sit at positions 0 and 1. Null when the snapshot has no such source.
  const SourceLine* sourceLine(uint32_t index) const {
    for (const auto& s : sources_)
      if (s.index == index) return &s;
    return nullptr;
  }

  std::unique_ptr<PulseConnection> connection_;
  std::string serverName_;
  std::vector<SourceLine> sources_;
  std::string defaultSource_;
};

class PulseMixer final : public Mixer {
 public:
  // The configured server counts as the one device; whether it answers is
  // found out when it is opened.
  int deviceCount() override { return 1; }

  std::unique_ptr<MixerDevice> open(int device) override {
    if (device != 0) {
      fail({"open mixer " + std::to_string(device), 0, "no such device: the audio server is mixer 0"});
      return nullptr;
    }
    // The mixer's own error record is handed over, so connect() fills in the cause and a null
    // result needs no further fail().
    auto connection = PulseConnection::connect(kClientName, errorRecord());
    if (!connection) return nullptr;
    std::string serverName;
    {
      // The loop thread is already running, so the context is read under the lock. The string
      // belongs to the context and is copied; a null leaves the name empty.
      PulseConnection::Lock lock(*connection);
      if (const char* server = pa_context_get_server(connection->context())) serverName = server;
    }
    // The device takes over the connection, which is closed when the device is destroyed.
    return std::make_unique<PulseMixerDevice>(std::move(connection), std::move(serverName));
  }
};

}  // namespace

// The server is not contacted until open().
std::unique_ptr<Mixer> makeMixer() { return std::make_unique<PulseMixer>(); }

}  // namespace quillo::platform
