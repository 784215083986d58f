// Analytic checks of framing, filter bank, warp and PLP model of PlpAnalyzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "featfront/plp_analyzer.h"
#include "test_signals.h"

namespace {

using featfront::FBank;
using featfront::PlpAnalyzer;

// The channels are 1 to kChannels. Centres 0 and kChannels + 1 are the edges of the bank, hence
// arrays of kChannels + 1 channel values and kChannels + 2 centres.
constexpr int kChannels = FBank::kChannels;

// Builds an analyser at 16 samples per millisecond, so 24 ms are 384 samples, with a shift of 160.
// The -1 defaults leave warping without cut-offs and the lifter off. The check is an EXPECT
// because an ASSERT cannot be used in a function that returns a value.
std::unique_ptr<PlpAnalyzer> analyzer(int frameMs = 24, float lo = 0, float hi = 8000, bool power = true,
                                      int loWarp = -1, int hiWarp = -1, int lifter = -1) {
  auto a = std::make_unique<PlpAnalyzer>(frameMs * 16, 160);
  EXPECT_EQ(a->initialise(lo, hi, power, loWarp, hiWarp, lifter), 0);
  return a;
}

double mel(double hz) { return 1127.0 * std::log(1.0 + hz / 700.0); }

// 24 ms are 384 samples and 32 ms exactly 512, so both fit 512. 33 ms are 528 samples and need
// 1024.
TEST(Framing, ChoosesTheSmallestPowerOfTwoFftNotBelowTheFrame) {
  EXPECT_EQ(analyzer(24)->fftSize(), 512);
  EXPECT_EQ(analyzer(32)->fftSize(), 512);
  EXPECT_EQ(analyzer(33)->fftSize(), 1024);
  EXPECT_EQ(analyzer(33)->frameLength(), 528);
}

TEST(Framing, HammingWindowEndsAt008AndPeaksInTheMiddle) {
  const auto a = analyzer();
  const std::vector<float>& w = a->window();
  ASSERT_EQ(w.size(), 384u);
  EXPECT_NEAR(w.front(), 0.08f, 1e-6f);
  EXPECT_NEAR(w.back(), 0.08f, 1e-6f);
  for (int i = 0; i < 384; ++i) EXPECT_FLOAT_EQ(w[i], w[383 - i]);
  // With an even length no sample falls on the exact middle. Samples 191 and 192 lie just beside
  // it and stay slightly below 1, hence the wider tolerance.
  EXPECT_NEAR(w[192], 1.0f, 1e-4f);
}

TEST(Framing, MagnitudeSpectrumIsTheRootOfThePowerSpectrum) {
  const auto powerAnalyzer = analyzer(24, 0, 8000, true);
  const auto magnitudeAnalyzer = analyzer(24, 0, 8000, false);
  const std::vector<int16_t> x = fetest::noise(384, 2000.0, 5);
  const float* power = powerAnalyzer->spectrum(x.data());
  const float* magnitude = magnitudeAnalyzer->spectrum(x.data());
  for (int k = 2; k <= 256; ++k) EXPECT_FLOAT_EQ(magnitude[k], std::sqrt(power[k])) << k;
}

// The edges in Hz given to the analyser, and the first and last spectral line the bank is expected
// to use for them.
struct BankCase {
  float lo;
  float hi;
  int klo;
  int khi;
};

class FilterBankEdges : public ::testing::TestWithParam<BankCase> {};

TEST_P(FilterBankEdges, PlaceLinesAndChannelsBetweenTheEdges) {
  const BankCase& c = GetParam();
  const auto a = analyzer(24, c.lo, c.hi);
  const FBank& bank = a->bank();
  EXPECT_EQ(bank.klo(), c.klo);
  EXPECT_EQ(bank.khi(), c.khi);
  EXPECT_NEAR(bank.mlo(), mel(c.lo), 1e-3);
  EXPECT_NEAR(bank.mhi(), mel(c.hi), 1e-3);
  // kChannels + 2 centres, the edges included, leave kChannels + 1 equal gaps on the mel scale.
  const float spacing = (bank.mhi() - bank.mlo()) / (kChannels + 1);
  for (int i = 0; i <= kChannels + 1; ++i) EXPECT_NEAR(bank.cf()[i], bank.mlo() + i * spacing, 1e-3) << i;
  // Lines outside klo..khi (DC and Nyquist included) feed nothing.
  for (int k = 0; k <= 256; ++k) {
    if (k >= c.klo && k <= c.khi) {
      // The line lies between centres j and j + 1. j is 0 below the first channel's centre and
      // kChannels above the last one's, so both ends of the range are valid.
      const int j = bank.loChan()[k];
      ASSERT_GE(j, 0);
      ASSERT_LE(j, kChannels);
      EXPECT_LE(bank.cf()[j], bank.lineMel(k) + 1e-3f);
      EXPECT_GE(bank.cf()[j + 1], bank.lineMel(k) - 1e-3f);
      EXPECT_GE(bank.loWt()[k], 0.0f);
      EXPECT_LE(bank.loWt()[k], 1.0f);
    } else {
      // -1 marks a line that belongs to no channel, so it must never be used as an index.
      EXPECT_EQ(bank.loChan()[k], -1) << k;
      EXPECT_EQ(bank.loWt()[k], 0.0f) << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FilterBankEdges,
                         ::testing::Values(BankCase{0, 8000, 2, 256}, BankCase{100, 8000, 5, 256},
                                           BankCase{0, 7000, 2, 224}));

TEST(FilterBank, DefaultsSpaceChannels105MelApartUpTo2840Mel) {
  const auto a = analyzer();
  EXPECT_NEAR(a->bank().mhi(), 2840.04, 0.01);
  EXPECT_NEAR(a->bank().cf()[1] - a->bank().cf()[0], 105.19, 0.01);
}

// A line splits its value between two neighbouring channels, loWt to channel j and the rest to j +
// 1, so the shares add up to 1. At the ends one of the two channels does not exist and its share
// is lost.
TEST(FilterBank, EveryLineContributesItsWholeValueExceptAtTheOuterChannels) {
  const auto a = analyzer();
  const FBank& bank = a->bank();
  std::vector<float> e(257, 0.0f);
  for (int k = bank.klo(); k <= bank.khi(); ++k) {
    std::fill(e.begin(), e.end(), 0.0f);
    // Only one line is non-zero at a time, so the sum over the channels is the weight that line
    // has in the bank.
    e[k] = 1.0f;
    float fb[kChannels + 1];
    bank.accumulate(e.data(), fb);
    float total = 0;
    for (int j = 1; j <= kChannels; ++j) total += fb[j];
    const int j = bank.loChan()[k];
    // For j = 0 only the upper share reaches a channel, and for j = kChannels only the lower one.
    const float expected = j == 0 ? 1.0f - bank.loWt()[k] : j == kChannels ? bank.loWt()[k] : 1.0f;
    EXPECT_NEAR(total, expected, 1e-6f) << "line " << k;
  }
}

// The first warp has to change the centres, or restoring them would prove nothing. The tables are
// copied because warping rewrites the ones the bank hands out.
TEST(FilterBank, WarpOneRestoresTheUnwarpedBank) {
  const auto a = analyzer(24, 0, 8000, true, 300, 5000);
  const FBank& bank = a->bank();
  const std::vector<float> cf(bank.cf(), bank.cf() + kChannels + 2);
  const std::vector<float> wt(bank.loWt(), bank.loWt() + 257);
  const std::vector<int16_t> chan(bank.loChan(), bank.loChan() + 257);
  ASSERT_EQ(a->warp(1.2f), 0);
  EXPECT_NE(std::vector<float>(bank.cf(), bank.cf() + kChannels + 2), cf);
  // Factors within 0.001 of 1 count as no warp and must bring back the tables exactly, not merely
  // closely.
  for (const float alpha : {1.0f, 1.0009f, 0.9991f}) {
    ASSERT_EQ(a->warp(alpha), 0);
    EXPECT_EQ(std::vector<float>(bank.cf(), bank.cf() + kChannels + 2), cf) << alpha;
    EXPECT_EQ(std::vector<float>(bank.loWt(), bank.loWt() + 257), wt) << alpha;
    EXPECT_EQ(std::vector<int16_t>(bank.loChan(), bank.loChan() + 257), chan) << alpha;
  }
}

// With alpha 1.1 the bends lie at 600 / 1.909 = 314.3 Hz and 10000 / 1.909 = 5238.1 Hz. Centres
// between them move to f / 1.1, while the two edges of the bank keep their place.
TEST(FilterBank, WarpMovesInnerCentresByOneOverAlphaBetweenTheBends) {
  const auto a = analyzer(24, 0, 8000, true, 300, 5000);
  const FBank& bank = a->bank();
  ASSERT_EQ(a->warp(1.1f), 0);
  const double s = 1.0 / 1.1;
  const double lowBend = 2 * 300 / (1 + s);
  const double highBend = 2 * 5000 / (1 + s);
  int between = 0;
  for (int i = 1; i <= kChannels; ++i) {
    const double f = 700.0 * (std::exp(bank.unwarpedCentre(i) / 1127.0) - 1.0);
    if (f < lowBend || f > highBend) continue;
    ++between;
    const double warpedHz = 700.0 * (std::exp(bank.cf()[i] / 1127.0) - 1.0);
    EXPECT_NEAR(warpedHz, f / 1.1, 1e-3 * f) << i;
  }
  // Makes sure the loop compared enough centres, since bends in the wrong place would skip them
  // all and pass.
  EXPECT_GT(between, 15);
  EXPECT_FLOAT_EQ(bank.cf()[kChannels + 1], bank.mhi());
  EXPECT_EQ(bank.cf()[0], bank.mlo());
}

// The cut-offs are -1 here, so a warp has no bends to work with. It must answer -1, print the
// warning and leave the centres exactly as they were.
TEST(FilterBank, WarpWithoutCutOffsWarnsAndKeepsTheBank) {
  const auto a = analyzer();
  const std::vector<float> cf(a->bank().cf(), a->bank().cf() + kChannels + 2);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(a->warp(1.1f), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Warning: LowWarpCut or HighWarpCut Not Specified!\n");
  EXPECT_EQ(std::vector<float>(a->bank().cf(), a->bank().cf() + kChannels + 2), cf);
}

TEST(FilterBank, WarpPullingTheTopCentreBelowTheLastLineStaysInsideTheBank) {
  // A high cut-off above Nyquist leaves the top centre at 8000 / 1.1 Hz: the
  // lines above it belong to no channel.
  const auto a = analyzer(24, 0, 8000, true, 300, 9000);
  // The upper bend is 18000 / 1.909 = 9428.6 Hz, above the top edge, so that edge is scaled like
  // the inner centres and lands at 7272.7 Hz.
  ASSERT_EQ(a->warp(1.1f), 0);
  const FBank& bank = a->bank();
  EXPECT_LT(bank.cf()[kChannels + 1], bank.lineMel(bank.khi()));
  for (int k = 0; k <= 256; ++k) {
    EXPECT_LE(bank.loChan()[k], kChannels) << k;
    if (bank.lineMel(k) > bank.cf()[kChannels + 1]) {
      EXPECT_EQ(bank.loChan()[k], -1) << k;
    }
  }
  const std::vector<int16_t> x = fetest::noise(16000, 3000.0, 6);
  // An analysis over the warped bank also exercises the lines marked -1, which have to be skipped.
  EXPECT_EQ(a->analyse(x.data(), 16000), 0);
}

TEST(PlpModel, EqualLoudnessAndCosineTablesFollowTheirFormulas) {
  const auto a = analyzer();
  const auto& model = a->model();
  for (int j = 0; j <= kChannels; ++j) {
    // Turns the centre from mel back to Hz, the inverse of mel() above. The constants of the
    // formula are the squares of 400, 1200 and 3100 Hz, and a centre at 0 Hz gets the weight 0.
    const double f = 700.0 * (std::exp(a->bank().cf()[j] / 1127.0) - 1.0);
    const double q = f * f;
    const double s = q / (q + 160000.0);
    EXPECT_FLOAT_EQ(model.eqLoudness()[j], static_cast<float>(s * s * (q + 1440000.0) / (q + 9610000.0)));
  }
  for (int k = 0; k <= 12; ++k) {
    // The table serves a cosine sum over half of a symmetric spectrum: the inner points stand for
    // two and carry the factor 2, while the end points 0 and 27 count once.
    EXPECT_EQ(model.cosine(k, 0), 1.0);
    EXPECT_NEAR(model.cosine(k, 5), 2 * std::cos(5 * k * std::numbers::pi / 27), 1e-12);
    EXPECT_NEAR(model.cosine(k, 27), k % 2 == 0 ? 1.0 : -1.0, 1e-12);
  }
}

TEST(PlpModel, DurbinOfAnAr1ProcessFindsItsCoefficient) {
  // r[k] = 0.9^k: one pole, a[1] = -0.9, the rest 0, gain 1 - 0.81.
  float r[13];
  for (int k = 0; k <= 12; ++k) r[k] = static_cast<float>(std::pow(0.9, k));
  float a[13];
  const float gain = featfront::PlpModel::durbin(r, a);
  EXPECT_NEAR(a[1], -0.9f, 1e-5f);
  for (int i = 2; i <= 12; ++i) EXPECT_NEAR(a[i], 0.0f, 1e-5f) << i;
  EXPECT_NEAR(gain, 0.19f, 1e-5f);
  // Its cepstrum is 0.9^n / n.
  float cep[13];
  featfront::PlpModel::cepstra(a, cep);
  for (int n = 1; n <= 12; ++n) EXPECT_NEAR(cep[n], std::pow(0.9, n) / n, 1e-4) << n;
}

// The loudness compression gives float(pow(x, 0.33)) bit for bit: over the
// energies' whole range, at exact powers, outside the range it computes
// itself, and at inputs whose results lie within a few double steps of a
// point halfway between two floats, where a cheaper form than pow could
// round the other way.
TEST(PlpModel, CompressionEqualsTheFloatOfPow) {
  // Zero, infinity and values on both sides of 1e-30 and 1e30 come first, followed by exact powers
  // such as 8 and 1000.
  std::vector<double> inputs = {0.0, 1e-300, 1e-31, 1e-30, 1.0, 2.0, 8.0, 1000.0, 1e30, 1e31, 1e300, INFINITY};
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> decades(-12.0, 16.0);
  // Drawing the exponent instead of the value spreads the inputs evenly over the decades. A
  // uniform draw of values would almost never give a small one.
  for (int i = 0; i < 400000; ++i) inputs.push_back(std::pow(10.0, decades(random)));
  int nearHalfway = 0;
  for (int i = 0; i < 2000; ++i) {
    const auto f = static_cast<float>(std::pow(10.0, decades(random) * 0.33));
    // The middle of two neighbouring floats is exact in double, so raising it to 1 / 0.33 gives an
    // input whose result falls right where rounding is decided.
    const double halfway = (static_cast<double>(f) + std::nextafter(f, INFINITY)) / 2;
    const double x = std::pow(halfway, 1 / 0.33);
    const double y = std::pow(x, 0.33);
    nearHalfway += std::fabs(y - halfway) <= 8 * (std::nextafter(halfway, INFINITY) - halfway);
    inputs.push_back(x);
  }
  // Rounding in the two pow calls can push a result away from the middle. At least half of the
  // 2000 inputs must stay within 8 double steps, or the hard case would go untested.
  EXPECT_GT(nearHalfway, 1000);
  for (const double x : inputs) {
    // Comparing the bits is stricter than comparing values, which would take 0 and -0 as equal.
    ASSERT_EQ(std::bit_cast<uint32_t>(featfront::PlpModel::compress(x)),
              std::bit_cast<uint32_t>(static_cast<float>(std::pow(x, 0.33))))
        << x;
  }
}

// The model run on a group of frames at once gives every frame, bit for bit,
// the values it gets alone (with and without the lifter), and stops at the
// first frame whose gain is not above 0 (an infinite energy makes it NaN),
// writing only the frames before it.
TEST(PlpModel, AGroupGivesEachFrameItsOwnValuesUpToTheFirstFailingOne) {
  using Group = featfront::PlpModel::Group;
  constexpr int kGroup = featfront::kFrameGroup;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> decades(0.0f, 9.0f);
  float energies[kGroup][kChannels + 1];
  for (auto& frame : energies) {
    // Energies from 1 to 1e9, spread evenly over the decades, so that the lanes of a group hold
    // clearly different frames.
    for (float& e : frame) e = std::pow(10.0f, decades(random));
  }
  energies[2][4] = 0.5f;  // raised to 1
  for (const int lifter : {-1, 22}) {
    SCOPED_TRACE(lifter);
    const auto a = analyzer(24, 0, 8000, true, -1, -1, lifter);
    float alone[kGroup][13];
    for (int f = 0; f < kGroup; ++f) {
      float fb[kChannels + 1];
      // Each frame is run from its own copy, because the same energies are needed again below for
      // the group.
      std::copy_n(energies[f], kChannels + 1, fb);
      ASSERT_TRUE(a->model().frameValues(fb, alone[f]));
    }
    // kGroup stands for no failure at all, and 5 makes frame 5 the first to fail, with good frames
    // on both sides of it.
    for (const int failing : {kGroup, 5}) {
      Group fb[kChannels + 1];
      for (int j = 0; j <= kChannels; ++j) {
        // The group is laid out the other way round from energies: the channel comes first, and
        // the lane within it is the frame.
        for (int f = 0; f < kGroup; ++f) fb[j].lane[f] = energies[f][j];
      }
      if (failing < kGroup) fb[3].lane[failing] = INFINITY;
      float together[kGroup][13];
      // The fill of -7 shows which records were written. Those from the failing frame on must
      // still hold it.
      std::fill_n(&together[0][0], kGroup * 13, -7.0f);
      float* records[kGroup];
      for (int f = 0; f < kGroup; ++f) records[f] = together[f];
      // The answer is the index of the first failing frame, which is also the number of frames
      // written, or kGroup when all of them succeed.
      ASSERT_EQ(a->model().frameValues(fb, kGroup, records), failing);
      for (int f = 0; f < kGroup; ++f) {
        for (int i = 0; i < 13; ++i) {
          EXPECT_EQ(std::bit_cast<uint32_t>(together[f][i]),
                    std::bit_cast<uint32_t>(f < failing ? alone[f][i] : -7.0f))
              << "frame " << f << " value " << i;
        }
      }
    }
  }
}

TEST(PlpModel, SilentFramesAllGiveTheSameValues) {
  const auto a = analyzer();
  const std::vector<int16_t> silence(16000, 0);
  ASSERT_EQ(a->analyse(silence.data(), 16000), 0);
  const float* first = a->frameStore();
  for (int t = 1; t < a->analysedFrames(); ++t) {
    // Frames lie 42 values apart in the store. Only 0 to 12 are compared, the log energy and the
    // cepstra that the model produces.
    for (int v = 0; v <= 12; ++v) ASSERT_EQ(a->frameStore()[t * 42 + v], first[v]) << t << " " << v;
  }
  // The log energy of digital silence must be a number and not minus infinity.
  EXPECT_TRUE(std::isfinite(first[0]));
}

TEST(PlpModel, ScalingTheInputShiftsOnlyTheLogEnergy) {
  const std::vector<int16_t> x = fetest::noise(8000, 1500.0, 7);
  std::vector<int16_t> louder(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) louder[i] = static_cast<int16_t>(4 * x[i]);
  const auto a = analyzer();
  const auto b = analyzer();
  ASSERT_EQ(a->analyse(x.data(), 8000), 0);
  ASSERT_EQ(b->analyse(louder.data(), 8000), 0);
  // Power x16 scales the compressed spectrum, the autocorrelation and the gain by 16^0.33.
  const float shift = static_cast<float>(0.33 * std::log(16.0));
  for (int t = 0; t < a->analysedFrames(); ++t) {
    EXPECT_NEAR(b->frameStore()[t * 42] - a->frameStore()[t * 42], shift, 1e-4f) << t;
    for (int v = 1; v <= 12; ++v) EXPECT_NEAR(b->frameStore()[t * 42 + v], a->frameStore()[t * 42 + v], 1e-4f);
  }
}

TEST(PlpModel, LifterScalesCepstraBy1PlusHalfLSine) {
  const std::vector<int16_t> x = fetest::noise(8000, 1500.0, 8);
  const auto plain = analyzer();
  ASSERT_EQ(plain->analyse(x.data(), 8000), 0);
  // An even and an odd length, because half of the length is taken as an integer: 11 for 22 and
  // also for 23.
  for (const int lifter : {22, 23}) {
    const auto liftered = analyzer(24, 0, 8000, true, -1, -1, lifter);
    ASSERT_EQ(liftered->analyse(x.data(), 8000), 0);
    for (int i = 1; i <= 12; ++i) {
      // For a length of 22 the factor peaks at i = 11, where the sine is 1 and the factor 12.
      const double factor = 1.0 + 11.0 * std::sin(i * 3.14159265358979 / lifter);
      EXPECT_DOUBLE_EQ(liftered->model().lifterFactor(i), factor);
      EXPECT_NEAR(liftered->frameStore()[i], plain->frameStore()[i] * factor, 1e-5 * factor) << i;
    }
    // The log energy is not liftered, so it must agree exactly.
    EXPECT_EQ(liftered->frameStore()[0], plain->frameStore()[0]);
  }
  // Zero and negative lengths switch the lifter off, which leaves factors of exactly 1.
  for (const int none : {0, -5, -1}) {
    const auto unliftered = analyzer(24, 0, 8000, true, -1, -1, none);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(unliftered->model().lifterFactor(i), 1.0);
  }
}

// A frame of 512 samples must fit completely: 511 give none, and 16000 give (16000 - 512) / 160 +
// 1 = 97, with the division rounded down.
TEST(Analysis, CountsFramesInTheConfiguredGeometry) {
  const auto a = analyzer(32);
  EXPECT_EQ(a->frameCount(511), 0);
  EXPECT_EQ(a->frameCount(512), 1);
  EXPECT_EQ(a->frameCount(16000), 97);
}

TEST(Analysis, RaisedCapacityTakesLongerUtterancesAndChangesNoFrame) {
  const std::vector<int16_t> x = fetest::speechLike(384 + 6000 * 160, 5);  // 6001 frames
  const auto standard = analyzer();
  const auto raised = analyzer();
  // 6001 frames are one more than the standard capacity, so the whole call is refused, not cut
  // short.
  EXPECT_EQ(standard->analyse(x.data(), static_cast<int>(x.size())), -1);
  raised->reserveFrames(7000);
  raised->reserveFrames(100);  // never shrinks
  EXPECT_EQ(raised->maxFrames(), 7000);
  ASSERT_EQ(raised->analyse(x.data(), static_cast<int>(x.size())), 0);
  EXPECT_EQ(raised->analysedFrames(), 6001);
  // Within one call's frames both give the same stores, bit for bit.
  const int count = 384 + 5999 * 160;
  // 384 + 5999 * 160 samples make exactly 6000 frames, the most the standard analyser takes.
  ASSERT_EQ(standard->analyse(x.data(), count), 0);
  ASSERT_EQ(raised->analyse(x.data(), count), 0);
  const auto values = [](const PlpAnalyzer& a) {
    return std::vector<float>(a.frameStore(), a.frameStore() + 6000 * PlpAnalyzer::kFrameValues);
  };
  EXPECT_EQ(values(*standard), values(*raised));
  EXPECT_TRUE(std::equal(standard->lagStore(), standard->lagStore() + 6000, raised->lagStore()));
}

}  // namespace
