#include "microphone_volume.h"

#include <optional>

#include "platform/system/system_error.h"
#include "platform/system/trace.h"

namespace quillo::audio {

namespace {

using platform::MixerControl;
using platform::MixerDevice;
using platform::MixerLine;

// Mixer device 0, open; null when there is no device or it refuses to open.
std::unique_ptr<MixerDevice> openMixer(platform::Mixer& mixer) {
  if (mixer.deviceCount() <= 0) {
    platform::trace("No mixer\n");
    return nullptr;
  }
  auto device = mixer.open(0);
  if (!device) {
    platform::trace("Cann't open mixer\n");
    platform::traceCause(mixer.lastError());
  }
  return device;
}

// The microphone line of the recording destination: the first source of
// microphone type, else the line examined last (the last source, or the
// destination itself when it has no sources).
std::optional<MixerControl> findMicrophoneVolume(MixerDevice& device) {
  std::optional<MixerLine> line = device.destination(platform::kMixerDestinationWaveIn);
  if (!line) {
    platform::trace("No recording destination\n");
    platform::traceCause(device.lastError());
    return std::nullopt;
  }
  const MixerLine destination = *line;
  for (uint32_t i = 0; i < destination.connections; ++i) {
    std::optional<MixerLine> source = device.source(destination, i);
    if (!source) break;
    line = source;
    if (source->componentType == platform::kMixerSourceMicrophone) break;
  }
  std::optional<MixerControl> control = device.control(*line, platform::kMixerControlVolume);
  if (!control) platform::trace("No volume control on %s\n", line->name.c_str());
  return control;
}

}  // namespace

void MicrophoneVolume::set(int32_t volume) {
  auto device = openMixer(*mixer_);
  if (!device) return;
  if (auto control = findMicrophoneVolume(*device)) {
    if (!device->setValue(*control, static_cast<uint32_t>(volume))) {
      platform::trace("Cann't set volume\n");
      platform::traceCause(device->lastError());
    }
  }
}

int32_t MicrophoneVolume::get() {
  auto device = openMixer(*mixer_);
  if (!device) return kMicVolumeUnknown;
  auto control = findMicrophoneVolume(*device);
  if (!control) return kMicVolumeUnknown;
  const std::optional<uint32_t> value = device->value(*control);
  if (!value) {
    platform::trace("Cann't get volume\n");
    platform::traceCause(device->lastError());
    return kMicVolumeUnknown;
  }
  return static_cast<int32_t>(*value);
}

}  // namespace quillo::audio
