// The system mixer through winmm's mixer calls, one to one.
#include <windows.h>
#include <mmsystem.h>

#include <map>

#include "mixer.h"

namespace quillo::platform {

namespace {

MixerLine lineOf(const MIXERLINEA& line) {
  return {line.dwLineID, line.dwComponentType, line.cConnections, line.szName};
}

class WinmmMixerDevice final : public MixerDevice {
 public:
  WinmmMixerDevice(HMIXER handle, std::string name) : handle_(handle), name_(std::move(name)) {}
  ~WinmmMixerDevice() override { mixerClose(handle_); }

  std::string name() const override { return name_; }

  std::optional<MixerLine> destination(uint32_t componentType) override {
    MIXERLINEA line{};
    line.cbStruct = sizeof line;
    line.dwComponentType = componentType;
    if (mixerGetLineInfoA(object(), &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) !=
        MMSYSERR_NOERROR)
      return std::nullopt;
    destinations_[line.dwLineID] = line.dwDestination;
    return lineOf(line);
  }

  std::optional<MixerLine> source(const MixerLine& destination, uint32_t index) override {
    const auto found = destinations_.find(destination.id);
    if (found == destinations_.end() || index >= destination.connections) return std::nullopt;
    MIXERLINEA line{};
    line.cbStruct = sizeof line;
    line.dwDestination = found->second;
    line.dwSource = index;
    if (mixerGetLineInfoA(object(), &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_SOURCE) != MMSYSERR_NOERROR)
      return std::nullopt;
    return lineOf(line);
  }

  std::optional<MixerControl> control(const MixerLine& line, uint32_t controlType) override {
    MIXERCONTROLA found{};
    found.cbStruct = sizeof found;
    MIXERLINECONTROLSA controls{};
    controls.cbStruct = sizeof controls;
    controls.dwLineID = line.id;
    controls.dwControlType = controlType;
    controls.cControls = 1;
    controls.cbmxctrl = sizeof found;
    controls.pamxctrl = &found;
    if (mixerGetLineControlsA(object(), &controls, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
        MMSYSERR_NOERROR)
      return std::nullopt;
    return MixerControl{found.dwControlID, found.dwControlType, found.szName, found.Bounds.dwMinimum,
                        found.Bounds.dwMaximum};
  }

  bool setValue(const MixerControl& control, uint32_t value) override {
    MIXERCONTROLDETAILS_UNSIGNED detail{value};
    MIXERCONTROLDETAILS details = detailsOf(control, detail);
    return mixerSetControlDetails(object(), &details, MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE) ==
           MMSYSERR_NOERROR;
  }

  std::optional<uint32_t> value(const MixerControl& control) override {
    MIXERCONTROLDETAILS_UNSIGNED detail{};
    MIXERCONTROLDETAILS details = detailsOf(control, detail);
    if (mixerGetControlDetailsA(object(), &details, MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) !=
        MMSYSERR_NOERROR)
      return std::nullopt;
    return detail.dwValue;
  }

 private:
  HMIXEROBJ object() const { return reinterpret_cast<HMIXEROBJ>(handle_); }

  // One value for every channel of the line.
  static MIXERCONTROLDETAILS detailsOf(const MixerControl& control, MIXERCONTROLDETAILS_UNSIGNED& detail) {
    MIXERCONTROLDETAILS details{};
    details.cbStruct = sizeof details;
    details.dwControlID = control.id;
    details.cChannels = 1;
    details.cbDetails = sizeof detail;
    details.paDetails = &detail;
    return details;
  }

  HMIXER handle_;
  std::string name_;
  std::map<uint32_t, DWORD> destinations_;  // line id to destination index
};

class WinmmMixer final : public Mixer {
 public:
  int deviceCount() override { return static_cast<int>(mixerGetNumDevs()); }

  std::unique_ptr<MixerDevice> open(int device) override {
    if (device < 0) return nullptr;
    HMIXER handle = nullptr;
    if (mixerOpen(&handle, static_cast<UINT>(device), 0, 0, MIXER_OBJECTF_MIXER) != MMSYSERR_NOERROR) return nullptr;
    MIXERCAPSA caps{};
    if (mixerGetDevCapsA(reinterpret_cast<UINT_PTR>(handle), &caps, sizeof caps) != MMSYSERR_NOERROR) {
      mixerClose(handle);
      return nullptr;
    }
    return std::make_unique<WinmmMixerDevice>(handle, caps.szPname);
  }
};

}  // namespace

std::unique_ptr<Mixer> makeMixer() { return std::make_unique<WinmmMixer>(); }

}  // namespace quillo::platform
