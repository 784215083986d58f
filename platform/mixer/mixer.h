// The audio mixer: devices with destination lines, their source lines and
// the lines' controls, shaped after the system mixer the control drives.
// A device is open while its MixerDevice object lives.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/system/system_error.h"

namespace quillo::platform {

// Line component types and the control type the microphone volume uses.
inline constexpr uint32_t kMixerDestinationWaveIn = 7;           // MIXERLINE_COMPONENTTYPE_DST_WAVEIN
inline constexpr uint32_t kMixerSourceUndefined = 0x1000;        // MIXERLINE_COMPONENTTYPE_SRC_UNDEFINED
inline constexpr uint32_t kMixerSourceMicrophone = 0x1003;       // MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE
inline constexpr uint32_t kMixerControlVolume = 0x50030001;      // MIXERCONTROL_CONTROLTYPE_VOLUME

struct MixerLine {
  uint32_t id = 0;  // the device's own identifier of the line
  uint32_t componentType = 0;
  uint32_t connections = 0;  // source lines of a destination; 0 for a source
  std::string name;
};

struct MixerControl {
  uint32_t id = 0;
  uint32_t type = 0;
  std::string name;
  uint32_t minimum = 0;
  uint32_t maximum = 0;
};

// A refused call keeps its cause in lastError().
class MixerDevice : public LastError {
 public:
  virtual ~MixerDevice() = default;  // closes the device

  // The device's name, from the capabilities read at open.
  virtual std::string name() const = 0;
  // The destination line of that component type.
  virtual std::optional<MixerLine> destination(uint32_t componentType) = 0;
  // Source line `index` (0 .. connections - 1) of a destination.
  virtual std::optional<MixerLine> source(const MixerLine& destination, uint32_t index) = 0;
  // The line's one control of that type.
  virtual std::optional<MixerControl> control(const MixerLine& line, uint32_t controlType) = 0;
  // One unsigned value for all channels of the control's line; false when refused.
  virtual bool setValue(const MixerControl& control, uint32_t value) = 0;
  virtual std::optional<uint32_t> value(const MixerControl& control) = 0;
};

class Mixer : public LastError {
 public:
  virtual ~Mixer() = default;
  virtual int deviceCount() = 0;
  // Null, with lastError() saying why, when the device cannot be opened or
  // its capabilities cannot be read.
  virtual std::unique_ptr<MixerDevice> open(int device) = 0;
};

// The system's mixer: the PulseAudio server on Linux, winmm's mixers on Windows.
std::unique_ptr<Mixer> makeMixer();

}  // namespace quillo::platform
