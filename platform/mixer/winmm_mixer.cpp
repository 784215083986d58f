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

// Owns the mixer handle and closes it on destruction. Lines come from destination() first, because
// source() needs what that call records; control ids obtained from control() then serve value and
// setValue.
class WinmmMixerDevice final : public MixerDevice {
 public:
  WinmmMixerDevice(HMIXER handle, std::string name) : handle_(handle), name_(std::move(name)) {}
  ~WinmmMixerDevice() override { mixerClose(handle_); }

  std::string name() const override { return name_; }

  std::optional<MixerLine> destination(uint32_t componentType) override {
    MIXERLINEA line{};
    // winmm checks the structure size, so it has to be set before the call; the same goes for the
    // other structures here.
    line.cbStruct = sizeof line;
    line.dwComponentType = componentType;
    if (!succeeded(mixerGetLineInfoA(object(), &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE),
                   "mixerGetLineInfo"))
      return std::nullopt;
    // Kept because a source is asked for by destination index, whereas MixerLine carries only the
    // line id.
    destinations_[line.dwLineID] = line.dwDestination;
    return lineOf(line);
  }

  std::optional<MixerLine> source(const MixerLine& destination, uint32_t index) override {
    const auto found = destinations_.find(destination.id);
    // A destination this device has not handed out, or an index past its connections, ends here
    // without a winmm call and without a new error record.
    if (found == destinations_.end() || index >= destination.connections) return std::nullopt;
    MIXERLINEA line{};
    line.cbStruct = sizeof line;
    line.dwDestination = found->second;
    line.dwSource = index;
    if (!succeeded(mixerGetLineInfoA(object(), &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_SOURCE),
                   "mixerGetLineInfo"))
      return std::nullopt;
    return lineOf(line);
  }

  std::optional<MixerControl> control(const MixerLine& line, uint32_t controlType) override {
    // winmm writes the control through pamxctrl into this buffer, so the count is 1 and cbmxctrl
    // is the size of a single entry.
    MIXERCONTROLA found{};
    found.cbStruct = sizeof found;
    MIXERLINECONTROLSA controls{};
    controls.cbStruct = sizeof controls;
    controls.dwLineID = line.id;
    controls.dwControlType = controlType;
    controls.cControls = 1;
    controls.cbmxctrl = sizeof found;
    controls.pamxctrl = &found;
    if (!succeeded(mixerGetLineControlsA(object(), &controls, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE),
                   "mixerGetLineControls"))
      return std::nullopt;
    // Bounds is a union; its unsigned members are read to match the unsigned details that value
    // and setValue exchange.
    return MixerControl{found.dwControlID, found.dwControlType, found.szName, found.Bounds.dwMinimum,
                        found.Bounds.dwMaximum};
  }

  bool setValue(const MixerControl& control, uint32_t value) override {
    // The details structure only points to this variable, so it must live until the call returns.
    MIXERCONTROLDETAILS_UNSIGNED detail{value};
    MIXERCONTROLDETAILS details = detailsOf(control, detail);
    return succeeded(mixerSetControlDetails(object(), &details, MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE),
                     "mixerSetControlDetails");
  }

  std::optional<uint32_t> value(const MixerControl& control) override {
    // Filled by winmm through the pointer that detailsOf stores.
    MIXERCONTROLDETAILS_UNSIGNED detail{};
    MIXERCONTROLDETAILS details = detailsOf(control, detail);
    if (!succeeded(mixerGetControlDetailsA(object(), &details, MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE),
                   "mixerGetControlDetails"))
      return std::nullopt;
    return detail.dwValue;
  }

 private:
  // True for MMSYSERR_NOERROR; otherwise the result is kept as the last error.
  bool succeeded(MMRESULT result, const char* operation) {
    // Short-circuits, so a successful call leaves the last error as it was.
    return result == MMSYSERR_NOERROR || fail(winmmError(operation, result));
  }

  // The mixer calls accept several kinds of object here; the MIXER_OBJECTF_HMIXER flag passed
  // alongside says that this one is an open mixer handle.
  HMIXEROBJ object() const { return reinterpret_cast<HMIXEROBJ>(handle_); }

  // One value for every channel of the line.
  static MIXERCONTROLDETAILS detailsOf(const MixerControl& control, MIXERCONTROLDETAILS_UNSIGNED& detail) {
    MIXERCONTROLDETAILS details{};
    details.cbStruct = sizeof details;
    details.dwControlID = control.id;
    // With a channel count of 1, winmm treats all channels as one: a set applies the value
    // uniformly, and a stereo line needs no second entry.
    details.cChannels = 1;
    details.cbDetails = sizeof detail;
    // Taken by reference so that the pointer leads to the caller's variable and not to a copy that
    // dies with this function.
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
    const std::string number = " " + std::to_string(device);
    // Cast to UINT, -1 would become 4294967295, so negative numbers are refused first, with the
    // code winmm uses for a bad device.
    if (device < 0) {
      fail(winmmError("mixerOpen" + number, MMSYSERR_BADDEVICEID));
      return nullptr;
    }
    HMIXER handle = nullptr;
    if (const MMRESULT r = mixerOpen(&handle, static_cast<UINT>(device), 0, 0, MIXER_OBJECTF_MIXER);
        r != MMSYSERR_NOERROR) {
      fail(winmmError("mixerOpen" + number, r));
      return nullptr;
    }
    MIXERCAPSA caps{};
    // This call takes a device number or an open handle; the handle ties the name to the device
    // just opened.
    if (const MMRESULT r = mixerGetDevCapsA(reinterpret_cast<UINT_PTR>(handle), &caps, sizeof caps);
        r != MMSYSERR_NOERROR) {
      // No device object owns the handle yet, so it has to be closed here.
      mixerClose(handle);
      fail(winmmError("mixerGetDevCaps" + number, r));
      return nullptr;
    }
    // From here the device's destructor closes the handle.
    return std::make_unique<WinmmMixerDevice>(handle, caps.szPname);
  }
};

}  // namespace

std::unique_ptr<Mixer> makeMixer() { return std::make_unique<WinmmMixer>(); }

}  // namespace quillo::platform
