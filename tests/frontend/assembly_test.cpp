// Normalisation and differences of the 42-value frames.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "featfront/feature_assembly.h"

namespace {

// Fourteen values for the frame itself, fourteen first differences from 14 on and fourteen second
// differences from 28 on.
constexpr int kDim = 42;

// A block of frames as the assembly functions take it, one after another. Only the first 14 values
// are filled, each with its own mean 3(d + 1) and deviation 2(d + 1), so mixed-up columns would
// show. A lag of 80 makes every frame count as speech until a test sets -1.
struct Frames {
  explicit Frames(int n, unsigned seed = 1) : n(n), values(n * kDim), lags(n, 80) {
    std::mt19937 random(seed);
    std::normal_distribution<float> gauss(3.0f, 2.0f);
    for (int t = 0; t < n; ++t) {
      for (int d = 0; d < 14; ++d) at(t, d) = gauss(random) * (d + 1);
    }
  }
  float& at(int t, int d) { return values[t * kDim + d]; }
  int n;
  std::vector<float> values;
  std::vector<int32_t> lags;
};

// Takes the statistics over the frames whose lag is not -1, the same ones the normalisation uses,
// and over values 0 to 12 only.
void expectStatistics(Frames& f, bool cvn) {
  for (int d = 0; d <= 12; ++d) {
    double sum = 0;
    double squares = 0;
    int counted = 0;
    for (int t = 0; t < f.n; ++t) {
      if (f.lags[t] == -1) continue;
      sum += f.at(t, d);
      squares += f.at(t, d) * f.at(t, d);
      ++counted;
    }
    EXPECT_NEAR(sum / counted, 0.0, 1e-4) << d;
    if (cvn) {
      // The mean was just found to be near 0, so the root of the mean square is the deviation.
      EXPECT_NEAR(std::sqrt(squares / counted), 1.0, 1e-4) << d;
    }
  }
}

TEST(Normalisation, CentresTheNonSilentFramesAndScalesWithCvn) {
  for (const bool cvn : {false, true}) {
    Frames f(200);
    for (int t = 0; t < 200; t += 3) f.lags[t] = -1;
    for (int t = 0; t < 200; t += 3) f.at(t, 0) = 100.0f;  // silent frames stay out of the statistics
    // Frame 7 is not one of the silent frames, so a normalised pitch would show here.
    const float pitch = f.at(7, 13);
    featfront::normaliseFeatures(f.values.data(), f.lags.data(), f.n, cvn);
    expectStatistics(f, cvn);
    // 100 less a mean near 3 leaves about 97, or about 48 after division by a deviation near 2.
    EXPECT_GT(f.at(0, 0), 10.0f) << "silent frames are shifted, not centred";
    EXPECT_EQ(f.at(7, 13), pitch) << "the relative pitch is never normalised";
  }
}

TEST(Normalisation, RaisesTinyDeviationsTo0001) {
  Frames f(50);
  for (int t = 0; t < 50; ++t) f.at(t, 4) = 2.0f + (t % 2) * 1e-5f;
  featfront::normaliseFeatures(f.values.data(), f.lags.data(), f.n, true);
  // The values lie 5e-6 either side of their mean. Divided by 0.001 that gives 0.005, whereas
  // their own deviation would blow them up to 1.
  EXPECT_NEAR(f.at(1, 4), (1e-5f / 2) / 0.001f, 1e-3f);
}

// With no frame to count there is no mean to take, so the values must stay exactly as they are.
TEST(Normalisation, LeavesEverythingWhenAllFramesAreSilent) {
  Frames f(20);
  std::fill(f.lags.begin(), f.lags.end(), -1);
  const std::vector<float> before = f.values;
  featfront::normaliseFeatures(f.values.data(), f.lags.data(), f.n, true);
  EXPECT_EQ(f.values, before);
}

TEST(Differences, OfALinearRampAre4aAndZero) {
  Frames f(30);
  for (int t = 0; t < 30; ++t) {
    for (int d = 0; d < 14; ++d) f.at(t, d) = 0.5f * d * t + d;
  }
  featfront::appendDifferences(f.values.data(), f.n);
  for (int t = 0; t < 30; ++t) {
    for (int d = 0; d < 14; ++d) {
      // The difference spans two frames each way, four steps of the ramp: for d = 3 the slope is
      // 1.5 and the result 6.
      EXPECT_FLOAT_EQ(f.at(t, 14 + d), 4 * 0.5f * d) << t << " " << d;
      EXPECT_FLOAT_EQ(f.at(t, 28 + d), 0.0f) << t << " " << d;
    }
  }
}

// Only frame 2 has neighbours two frames away on both sides, so all five take its values.
TEST(Differences, FiveFramesAllTakeFrameTwo) {
  Frames f(5);
  featfront::appendDifferences(f.values.data(), f.n);
  for (int t = 0; t < 5; ++t) {
    for (int d = 0; d < 14; ++d) {
      EXPECT_EQ(f.at(t, 14 + d), f.at(4, d) - f.at(0, d));
      EXPECT_EQ(f.at(t, 28 + d), 0.0f);
    }
  }
}

TEST(Differences, EdgesCopyTheFramesTwoIn) {
  Frames f(12);
  featfront::appendDifferences(f.values.data(), f.n);
  for (int d = 14; d < 42; ++d) {
    EXPECT_EQ(f.at(0, d), f.at(2, d));
    EXPECT_EQ(f.at(1, d), f.at(2, d));
    EXPECT_EQ(f.at(10, d), f.at(9, d));
    EXPECT_EQ(f.at(11, d), f.at(9, d));
  }
  // Second differences reach one frame each way over the first differences, not two.
  EXPECT_EQ(f.at(5, 28), f.at(6, 14) - f.at(4, 14));
}

}  // namespace
