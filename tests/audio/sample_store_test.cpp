#include "audio/sample_store.h"

#include <gtest/gtest.h>

#include <numeric>

namespace quillo::audio {
namespace {

std::vector<int16_t> ramp(int32_t n, int16_t start = 0) {
  std::vector<int16_t> v(n);
  for (int32_t i = 0; i < n; ++i) v[i] = static_cast<int16_t>(start + i);
  return v;
}

std::vector<int16_t> window(const SampleStore& s) {
  auto [a, b] = s.recentWindow();
  std::vector<int16_t> v(a.begin(), a.end());
  v.insert(v.end(), b.begin(), b.end());
  return v;
}

TEST(SampleStore, Defaults) {
  SampleStore s;
  EXPECT_EQ(s.capacity(), 960000);
  EXPECT_EQ(s.progress(), 0);
  EXPECT_EQ(s.level(), 0);
  EXPECT_FALSE(s.markerOn());
  EXPECT_EQ(s.recentLength(), 0);
}

TEST(SampleStore, SetDurationOnlyInsideItsRange) {
  struct Case { int32_t ms; int32_t capacity; } cases[] = {
      {5000, 80000}, {1000, 960000}, {1001, 16016}, {609999, 9759984}, {610000, 960000}, {0, 960000}, {-5, 960000}};
  for (auto c : cases) {
    SampleStore s;
    s.setDuration(c.ms);
    EXPECT_EQ(s.capacity(), c.capacity) << c.ms;
  }
}

TEST(SampleStore, SetLengthAndRateTruncatesTheRateToWholeKilohertz) {
  struct Case { int32_t ms, rate, capacity; } cases[] = {
      {3000, 8000, 24000}, {500, 44100, 44000}, {0, 16000, 16000}, {-1, 16000, 16000},
      {2000, 999, 0}, {2000, 44100, 88000}, {1001, 16000, 16016}};
  for (auto c : cases) {
    SampleStore s;
    s.setLengthAndRate(c.ms, c.rate);
    EXPECT_EQ(s.capacity(), c.capacity) << c.ms << " ms at " << c.rate;
  }
}

TEST(SampleStore, AbsurdRatesGiveADefinedCapacity) {
  SampleStore s;
  s.setLengthAndRate(600000, 2'000'000'000);
  EXPECT_EQ(s.capacity(), INT32_MAX);
}

TEST(SampleStore, LevelIsThePeakOfTheLatestBlockOver32000) {
  SampleStore s;
  std::vector<int16_t> block(3200, 100);
  block[17] = -16000;
  s.append(block.data(), 3200);
  EXPECT_FLOAT_EQ(s.level(), 0.5f);
  block[17] = 32000;
  s.append(block.data(), 3200);
  EXPECT_FLOAT_EQ(s.level(), 1.0f);
  block[17] = -32768;
  s.append(block.data(), 3200);
  EXPECT_FLOAT_EQ(s.level(), 1.0f);
  s.append(block.data(), 0);
  EXPECT_FLOAT_EQ(s.level(), 0.0f);
}

TEST(SampleStore, FillsToCapacityAndKeepsGrowingWithProgressAtOne) {
  SampleStore s;
  s.setDuration(5000);  // 80000 samples: 25 blocks of 3200
  const auto block = ramp(3200);
  for (int i = 1; i <= 24; ++i) EXPECT_TRUE(s.append(block.data(), 3200)) << i;
  EXPECT_FALSE(s.append(block.data(), 3200));
  EXPECT_FLOAT_EQ(s.progress(), 1.0f);
  EXPECT_FALSE(s.append(block.data(), 3200));
  EXPECT_EQ(s.storedCount(), 83200);
  EXPECT_FLOAT_EQ(s.progress(), 1.0f);
}

TEST(SampleStore, ZeroCapacityIsFullAtOnce) {
  SampleStore s;
  s.setLengthAndRate(2000, 500);
  const auto block = ramp(10);
  EXPECT_FALSE(s.append(block.data(), 10));
  EXPECT_FLOAT_EQ(s.progress(), 1.0f);
}

TEST(SampleStore, RecentWindowKeepsTheNewest160000Samples) {
  SampleStore s;
  std::vector<int16_t> all;
  for (int i = 0; i < 60; ++i) {  // 192000 samples in blocks that wrap the ring unevenly
    auto block = ramp(3200, static_cast<int16_t>(i * 7));
    s.append(block.data(), 3200);
    all.insert(all.end(), block.begin(), block.end());
    const size_t expect = std::min<size_t>(all.size(), 160000);
    ASSERT_EQ(window(s), std::vector<int16_t>(all.end() - expect, all.end())) << "after block " << i;
  }
}

TEST(SampleStore, OneBlockLargerThanTheWindowIsKeptWhole) {
  SampleStore s;
  auto big = ramp(200000);
  s.append(big.data(), 200000);
  EXPECT_EQ(s.recentLength(), 200000);
  EXPECT_EQ(window(s), big);
  // The next ordinary block brings the window back to 160000 samples.
  auto small = ramp(1000, 5);
  s.append(small.data(), 1000);
  std::vector<int16_t> expect(big.end() - 159000, big.end());
  expect.insert(expect.end(), small.begin(), small.end());
  EXPECT_EQ(window(s), expect);
}

TEST(SampleStore, ResetEmptiesSamplesButKeepsCapacityLevelProgressAndMarkerPosition) {
  SampleStore s;
  s.setDuration(5000);
  auto block = ramp(3200, 1000);
  s.append(block.data(), 3200);
  s.setMarker(true, 3200);
  s.reset();
  EXPECT_EQ(s.storedCount(), 0);
  EXPECT_EQ(s.recentLength(), 0);
  EXPECT_FALSE(s.markerOn());
  EXPECT_EQ(s.markerPosition(), 3200);
  EXPECT_EQ(s.capacity(), 80000);
  EXPECT_GT(s.level(), 0);
  EXPECT_GT(s.progress(), 0);
}

}  // namespace
}  // namespace quillo::audio
