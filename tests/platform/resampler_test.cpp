#include "platform/resampling/resampler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tone_analysis.h"

namespace quillo::platform {
namespace {

using testing::amplitudeAt;
using testing::tone;

TEST(Resample, EqualRatesGiveAnExactCopy) {
  const std::vector<float> samples = {0.25f, -32768.0f, 32767.0f, 1e-3f, 12345.678f};
  EXPECT_EQ(resample(samples, 16000, 16000), samples);
}

TEST(Resample, GivesNothingForNoSamplesOrRatesNotAboveZero) {
  const std::vector<float> samples(100, 1.0f);
  EXPECT_TRUE(resample({}, 8000, 16000).empty());
  EXPECT_TRUE(resample(samples, 0, 16000).empty());
  EXPECT_TRUE(resample(samples, 8000, -16000).empty());
  EXPECT_FALSE(Resampler(0, 16000).valid());
}

struct LengthCase {
  int32_t from, to;
  size_t count, expected;
};

TEST(Resample, LastsAsLongAsTheInputAtTheNewRate) {
  const LengthCase cases[] = {{8000, 16000, 1000, 2000}, {16000, 8000, 1001, 500}, {44100, 16000, 44100, 16000},
                              {11025, 16000, 100, 145},  {8000, 16000, 1, 2},      {16000, 8000, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(resample(std::vector<float>(c.count, 100.0f), c.from, c.to).size(), c.expected)
        << c.from << " to " << c.to << " Hz, " << c.count << " samples";
}

struct ToneCase {
  int32_t from, to;
  double hz;
};

// Away from the edges the output is the same tone sampled at the new rate:
// same level, same phase (the filter's delay taken off).
TEST(Resample, KeepsATonesLevelAndPhase) {
  const ToneCase cases[] = {{8000, 16000, 1000}, {8000, 16000, 3500}, {16000, 8000, 1000},
                            {44100, 16000, 1000}, {11025, 16000, 440}, {22050, 16000, 3000}};
  for (const auto& c : cases) {
    const auto out = resample(tone(c.hz, c.from, size_t(c.from), 10000), c.from, c.to);
    const auto ideal = tone(c.hz, c.to, out.size(), 10000);
    double worst = 0;
    for (size_t i = out.size() / 4; i < out.size() * 3 / 4; ++i)
      worst = std::max(worst, double(std::abs(out[i] - ideal[i])));
    EXPECT_LT(worst, 100) << c.hz << " Hz from " << c.from << " to " << c.to << " Hz";
  }
}

TEST(Resample, LeavesNoImageWhenTheRateGoesUp) {
  // At 8 kHz a 3.9 kHz tone has its mirror image at 4.1 kHz, which a 16 kHz
  // signal can carry: only the filter takes it away.
  const auto out = resample(tone(3900, 8000, 8000, 10000), 8000, 16000);
  EXPECT_LT(amplitudeAt(out, 4000, 1600, 4100, 16000), 100);
}

TEST(Resample, LeavesNoAliasWhenTheRateGoesDown) {
  // 5 kHz is above the 4 kHz an 8 kHz signal carries; unfiltered it would fold to 3 kHz.
  const auto out = resample(tone(5000, 16000, 16000, 10000), 16000, 8000);
  EXPECT_LT(amplitudeAt(out, 2000, 800, 3000, 8000), 100);
}

TEST(Resample, HoldsASteadyLevelUpToTheEdges) {
  for (const auto& [from, to] : {std::pair{8000, 16000}, {16000, 8000}, {44100, 16000}}) {
    const auto out = resample(std::vector<float>(3000, 256.0f), from, to);
    ASSERT_FALSE(out.empty());
    const auto [low, high] = std::minmax_element(out.begin(), out.end());
    EXPECT_NEAR(*low, 256.0f, 1.0f) << from << " to " << to << " Hz, at " << low - out.begin();
    EXPECT_NEAR(*high, 256.0f, 1.0f) << from << " to " << to << " Hz, at " << high - out.begin();
  }
}

// Blocks of any size give the output of one whole push, so the joins between
// blocks leave no click.
TEST(Resampler, GivesTheSameStreamWhateverTheBlocks) {
  const auto input = tone(1000, 8000, 8000, 10000);
  Resampler whole(8000, 16000);
  std::vector<float> expected;
  whole.push(input, expected);

  Resampler inBlocks(8000, 16000);
  std::vector<float> streamed;
  const size_t blockSizes[] = {1, 7, 160, 333, 2, 1000};
  for (size_t at = 0, b = 0; at < input.size(); ++b) {
    const size_t n = std::min(blockSizes[b % std::size(blockSizes)], input.size() - at);
    inBlocks.push(std::span(input).subspan(at, n), streamed);
    at += n;
  }
  ASSERT_EQ(streamed.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_NEAR(streamed[i], expected[i], 0.05f) << i;
  // Once past the filter's start, a 1 kHz tone of 10000 at 16 kHz moves at
  // most 2 * 10000 * sin(pi / 16) (about 3902) from one sample to the next.
  for (size_t i = 4 * size_t(inBlocks.inputDelay()); i < streamed.size(); ++i)
    ASSERT_LT(std::abs(streamed[i] - streamed[i - 1]), 3950) << i;
}

}  // namespace
}  // namespace quillo::platform
