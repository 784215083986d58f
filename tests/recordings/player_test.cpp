// The player over a wave output, and the null output's clock.
#include "audio/player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fake_wave_out.h"
#include "recordings_support.h"

namespace quillo::testing {
namespace {

using audio::Player;

// Three rate calls give two opens, because the repeated 8000 changes nothing. Moving from 16000 to
// 8000 accounts for the first close, and the end of the inner block destroys the player for the
// second. The log is shared, so it can still be read after that.
TEST(Player, OpensAtSixteenKilohertzAndReopensOnlyForAnotherRate) {
  auto log = std::make_shared<FakeWaveOutLog>();
  {
    Player player(std::make_unique<FakeWaveOut>(log));
    player.setRate(16000);
    player.setRate(8000);
    player.setRate(8000);
    EXPECT_EQ(log->openedRates, (std::vector<int32_t>{16000, 8000}));
    EXPECT_EQ(log->closes, 1);
    EXPECT_EQ(player.rate(), 8000);
  }
  EXPECT_EQ(log->closes, 2);
  EXPECT_EQ(log->calls.back(), "reset");  // closing resets first
}

TEST(Player, PlayResetsThenWritesACopyOfTheSamples) {
  auto log = std::make_shared<FakeWaveOutLog>();
  Player player(std::make_unique<FakeWaveOut>(log));
  std::vector<int16_t> samples = {1, -2, 3, -4};
  player.play(samples);
  samples[0] = 99;  // the player plays its own copy
  player.pause();
  // This temporary is built after samples[0] became 99, so the second write holds {99, -2} while
  // the first still holds the old value.
  player.play({samples.begin(), samples.begin() + 2});
  EXPECT_EQ(log->calls, (std::vector<std::string>{"reset", "prepare", "write", "pause", "reset", "prepare", "write"}));
  EXPECT_EQ(log->written[0], (std::vector<int16_t>{1, -2, 3, -4}));
  EXPECT_EQ(log->written[1], (std::vector<int16_t>{99, -2}));
  log->position = 2;
  EXPECT_EQ(player.position(), 2);
}

TEST(Player, WithoutADeviceNothingPlaysAndAllCountsAsPlayed) {
  auto log = std::make_shared<FakeWaveOutLog>();
  // The refusal has to be set before the player exists, so that no open can succeed.
  log->refuseOpen = true;
  Player player(std::make_unique<FakeWaveOut>(log));
  const std::vector<int16_t> samples(100, 1);
  player.play(samples);
  player.pause();
  EXPECT_FALSE(player.deviceOpen());
  EXPECT_TRUE(log->calls.empty());
  // A position at or past the 100 samples lets a caller that compares it with the take's length
  // see the playback as finished.
  EXPECT_GE(player.position(), 100);
}

using std::chrono::milliseconds;

// The buffer points into the vector without copying, so the vector must outlive it and must not be
// resized meanwhile. Length is in bytes: 16000 samples give 32000.
platform::WaveBuffer bufferOf(std::vector<int16_t>& samples) {
  platform::WaveBuffer b;
  b.data = reinterpret_cast<char*>(samples.data());
  b.length = static_cast<uint32_t>(2 * samples.size());
  return b;
}

TEST(NullWaveOut, PositionFollowsAClockAndHoldsOnPause) {
  platform::WaveFormat format;  // 16000 Hz, 16 bits
  auto device = platform::makeWaveOut("null")->open(0, format);
  ASSERT_TRUE(device);
  std::vector<int16_t> samples(16000);  // one second
  auto buffer = bufferOf(samples);
  EXPECT_FALSE(device->write(buffer)) << "unprepared";
  ASSERT_TRUE(device->prepare(buffer));
  ASSERT_TRUE(device->write(buffer));
  std::this_thread::sleep_for(milliseconds(100));
  const int64_t played = device->position();
  EXPECT_GE(played, 1600);  // at least 100 ms' worth; a slow machine may show more
  ASSERT_TRUE(device->pause());
  const int64_t held = device->position();
  std::this_thread::sleep_for(milliseconds(50));
  // A clock still running would have moved on by about 800 samples in these 50 ms.
  EXPECT_EQ(device->position(), held);
  EXPECT_LE(held, 16000);
  ASSERT_TRUE(device->reset());
  EXPECT_EQ(device->position(), 0);

  // A short buffer is played out and the position stops at its end.
  std::vector<int16_t> shortSamples(32);  // 2 ms
  auto shortBuffer = bufferOf(shortSamples);
  device->prepare(shortBuffer);
  device->write(shortBuffer);
  std::this_thread::sleep_for(milliseconds(20));
  // Without the stop at the end, 20 ms at 16000 Hz would read at least 320.
  EXPECT_EQ(device->position(), 32);
}

TEST(NullWaveOut, KeepsWhatItIsGivenInAFile) {
  TempFolder folder;
  platform::WaveFormat format;
  auto device = platform::makeWaveOut("null:" + (folder / "played.raw"))->open(0, format);
  ASSERT_TRUE(device);
  std::vector<int16_t> samples = {1, 2, 3};
  auto buffer = bufferOf(samples);
  device->prepare(buffer);
  device->write(buffer);
  device->reset();
  device->write(buffer);
  // Both writes are kept, since the reset between them does not empty the file. The device is
  // still open here, so the bytes must reach the file without waiting for a close. Each sample
  // takes two bytes, low byte first.
  EXPECT_EQ(readFile(folder / "played.raw"), (std::vector<uint8_t>{1, 0, 2, 0, 3, 0, 1, 0, 2, 0, 3, 0}));
}

}  // namespace
}  // namespace quillo::testing
