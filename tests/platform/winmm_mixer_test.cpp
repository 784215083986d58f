// winmm's mixer against the tests' audio server, through Wine's PulseAudio
// driver: the recording destination, its lines and a volume that reads back
// what was set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/mixer/mixer.h"

namespace quillo::platform {
namespace {

TEST(WinmmMixer, TheRecordingVolumeReadsBackWhatWasSet) {
  ASSERT_TRUE(std::getenv("PULSE_SERVER")) << "runs against the test daemon";
  auto mixer = makeMixer();
  ASSERT_GT(mixer->deviceCount(), 0);
  std::optional<MixerControl> volume;
  std::unique_ptr<MixerDevice> device;
  // The first device with a recording destination whose line (or one of its
  // sources) has a volume, as the microphone volume looks for it.
  for (int d = 0; d < mixer->deviceCount() && !volume; ++d) {
    device = mixer->open(d);
    ASSERT_TRUE(device) << d;
    EXPECT_FALSE(device->name().empty());
    const auto destination = device->destination(kMixerDestinationWaveIn);
    if (!destination) continue;
    volume = device->control(*destination, kMixerControlVolume);
    for (uint32_t s = 0; s < destination->connections && !volume; ++s)
      if (const auto line = device->source(*destination, s)) volume = device->control(*line, kMixerControlVolume);
  }
  ASSERT_TRUE(volume) << "no recording volume on any mixer";
  EXPECT_LT(volume->minimum, volume->maximum);
  const auto before = device->value(*volume);
  ASSERT_TRUE(before);
  for (const uint32_t value : {volume->minimum, volume->maximum, (volume->minimum + volume->maximum) / 2}) {
    ASSERT_TRUE(device->setValue(*volume, value)) << value;
    const auto read = device->value(*volume);
    ASSERT_TRUE(read);
    EXPECT_NEAR(double(*read), double(value), (volume->maximum - volume->minimum) / 100.0) << value;
  }
  device->setValue(*volume, *before);
  EXPECT_EQ(device->value(*volume), before) << "the volume is left as it was found";
}

TEST(WinmmMixer, AMissingDeviceOrLineIsRefused) {
  auto mixer = makeMixer();
  EXPECT_FALSE(mixer->open(mixer->deviceCount()));
  EXPECT_FALSE(mixer->open(-1));
  auto device = mixer->open(0);
  ASSERT_TRUE(device);
  EXPECT_FALSE(device->destination(0xFFFF));
  EXPECT_FALSE(device->source(MixerLine{12345, kMixerDestinationWaveIn, 1, "none"}, 0));
}

}  // namespace
}  // namespace quillo::platform
