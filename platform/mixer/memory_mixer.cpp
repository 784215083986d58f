/*
 * Answers mixer calls from the layout a MemoryMixer holds, with no audio system behind it. An
 * opened device keeps a reference to its mixer, so the mixer must outlive it, and lines, controls
 * and values are looked up in the layout at the time of the call. A volume written through one
 * device is therefore seen by the next. Callers go from destination to source to control, and the
 * control's id leads value and setValue back to the line.
 */
#include "memory_mixer.h"

namespace quillo::platform {

namespace {
constexpr uint32_t kMemoryVolumeMaximum = 65535;
// Line ids: 0 is the destination, 1 + i the source line i.
constexpr uint32_t kDestinationId = 0;
}  // namespace

class MemoryMixerDevice final : public MixerDevice {
 public:
  // Counted here and in the destructor, so a refused open changes neither count and openDevices()
  // gives the number of live devices.
  explicit MemoryMixerDevice(MemoryMixer& mixer) : mixer_(mixer) { ++mixer_.opens_; }
  ~MemoryMixerDevice() override { ++mixer_.closes_; }

  std::string name() const override { return "Memory Mixer"; }

  std::optional<MixerLine> destination(uint32_t componentType) override {
    const auto& layout = mixer_.layout_;
    if (componentType != kMixerDestinationWaveIn || !layout.waveIn) return std::nullopt;
    return MixerLine{kDestinationId, componentType, static_cast<uint32_t>(layout.sources.size()), layout.waveIn->name};
  }

  std::optional<MixerLine> source(const MixerLine& destination, uint32_t index) override {
    const auto& sources = mixer_.layout_.sources;
    if (destination.id != kDestinationId || index >= sources.size()) return std::nullopt;
    // Shifted by one because 0 is the destination: index 2 gets id 3, which lineOf turns back into
    // sources[2].
    return MixerLine{index + 1, sources[index].componentType, 0, sources[index].name};
  }

  std::optional<MixerControl> control(const MixerLine& line, uint32_t controlType) override {
    const MemoryMixerLine* l = lineOf(line.id);
    if (controlType != kMixerControlVolume || !l || !l->hasVolume) return std::nullopt;
    return MixerControl{line.id, controlType, "Volume", 0, kMemoryVolumeMaximum};
  }

  bool setValue(const MixerControl& control, uint32_t value) override {
    MemoryMixerLine* l = lineOf(control.id);
    if (!l) return fail({"set volume of line " + std::to_string(control.id), 0, "no such line"});
    if (mixer_.layout_.valuesRefused) return fail({"set volume of " + l->name, 0, "refused, as arranged"});
    l->volume = value;
    return true;
  }

  std::optional<uint32_t> value(const MixerControl& control) override {
    const MemoryMixerLine* l = lineOf(control.id);
    if (!l || mixer_.layout_.valuesRefused) {
      if (l) fail({"get volume of " + l->name, 0, "refused, as arranged"});
      else fail({"get volume of line " + std::to_string(control.id), 0, "no such line"});
      return std::nullopt;
    }
    return l->volume;
  }

 private:
  MemoryMixerLine* lineOf(uint32_t id) {
    auto& layout = mixer_.layout_;
    if (id == kDestinationId) return layout.waveIn ? &*layout.waveIn : nullptr;
    // Id 0 was handled above, so the subtraction cannot wrap. The pointer leads into the layout
    // itself, which is how setValue's write persists; resizing the sources would invalidate it.
    return id <= layout.sources.size() ? &layout.sources[id - 1] : nullptr;
  }

  MemoryMixer& mixer_;
};

std::unique_ptr<MixerDevice> MemoryMixer::open(int device) {
  const std::string operation = "open mixer " + std::to_string(device);
  // Absence is tested before refusal, so a device that is not present reports "no such device"
  // even when opens are refused too.
  if (device != 0 || !layout_.present) {
    fail({operation, 0, "no such device"});
    return nullptr;
  }
  if (layout_.opensRefused) {
    fail({operation, 0, "refused, as arranged"});
    return nullptr;
  }
  return std::make_unique<MemoryMixerDevice>(*this);
}

}  // namespace quillo::platform
