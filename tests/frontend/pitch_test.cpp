// The pitch tracker: exact autocorrelation, detection and the block phases.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "featfront/pitch_tracker.h"
#include "test_signals.h"
#include "wav_reader.h"
#ifndef _WIN32
#include "tests/support/learner_speech.h"
#endif

namespace {

using featfront::PitchBlock;
using featfront::PitchTracker;

// Window sums from shared block-pair sums, by each cross-sum version, equal
// the int64 sums of each window, also for the largest products.
TEST(Autocorrelation, SharedBlockSumsEqualTheExactWindowSums) {
  std::mt19937 random(1);
  std::uniform_int_distribution<int> sample(-32768, 32767);
  std::vector<featfront::CrossSums> versions = {{.shorts = &featfront::crossSumsScalar}};
  for (const featfront::CrossSums fast :
       {featfront::crossSumsAvx2(), featfront::crossSumsAvx2Pairs(), featfront::crossSumsVnni()}) {
    if (fast.supported()) versions.push_back(fast);
  }
  for (const int block : {80, 128, 160, 256}) {
    std::vector<int16_t> x(16 * block);
    for (auto& v : x) v = static_cast<int16_t>(sample(random));
    // Full scale, and the samples whose low six bits give the 16-bit
    // version's largest corrections (64 h + 63 with h at either end).
    std::fill(x.begin() + 3 * block, x.begin() + 6 * block, int16_t{-32768});
    std::fill(x.begin() + 8 * block, x.begin() + 11 * block, int16_t{-32705});
    std::fill(x.begin() + 12 * block, x.begin() + 15 * block, int16_t{32767});
    // The tracker's lag range at 16 kHz, at 8 kHz, and ranges that end
    // inside a vector of lags or a tile.
    for (const int maxLag : {200, 100, 127, 163}) {
      for (const featfront::CrossSums& version : versions) {
        featfront::WindowAutocorrelator autocorrelator(block, 0, maxLag, version);
        int windows = 0;
        autocorrelator.run(x.data(), 16, [&](int j, const double* r) {
          double exact[201];
          featfront::windowAutocorrelation(x.data() + (j - 1) * block, 3 * block, maxLag, exact);
          for (int lag = 0; lag <= maxLag; ++lag) {
            ASSERT_EQ(r[lag], exact[lag]) << block << " " << maxLag << " " << j << " " << lag;
          }
          ++windows;
        });
        EXPECT_EQ(windows, 14);
      }
    }
  }
  double r[201];
  const std::vector<int16_t> extremes(480, -32768);
  featfront::windowAutocorrelation(extremes.data(), 480, 200, r);
  EXPECT_EQ(r[0], 480.0 * 1073741824.0);
}

// Sums of lags first .. last from q placed `first` samples earlier (offset
// - first, down to -40): each version, and each bounded form
// where it takes the pair, equals the int64 sums of those lags bit for bit,
// for quiet blocks (the pair lanes take them), loud ones (they decline, the
// lanes per slot take one chunk at full scale) and full scale.
TEST(CrossSums, SumsFromAFirstLagEqualTheExactSumsOfThoseLags) {
  const featfront::CrossSums avx2 = featfront::crossSumsAvx2();
  const featfront::CrossSums pairs = featfront::crossSumsAvx2Pairs();
  const featfront::CrossSums vnni = featfront::crossSumsVnni();
  std::mt19937 random(9);
  int takenByPairs = 0;
  int takenBySlots = 0;
  for (const int block : {80, 143, 160, 256}) {
    std::uniform_int_distribution<int> quiet(-3000, 3000);
    std::uniform_int_distribution<int> loud(-32768, 32767);
    std::vector<int16_t> q(block);
    std::vector<int16_t> l(block);
    std::vector<int16_t> c(block, 0);
    for (int16_t& v : q) v = static_cast<int16_t>(quiet(random));
    for (int16_t& v : l) v = static_cast<int16_t>(loud(random));
    std::fill_n(c.begin(), 16, int16_t{32767});
    std::vector<int16_t> full(block, -32768);
    for (const std::vector<int16_t>* x : {&q, &l, &c, &full}) {
      featfront::DoubleBlock doubles(block);
      doubles.assign(x->data());
      for (const int offset : {0, block, 2 * block}) {
        std::vector<double> exact(201);
        featfront::crossSumsScalar(x->data(), block, x->data(), block, offset, 200, exact.data());
        // Lags from the tracker's first lags and the lower ones it may add,
        // up to the end or to the lag before a higher first one.
        for (const auto& [first, last] : {std::pair{32, 200}, {16, 100}, {24, 150}, {1, 200}, {16, 31}, {0, 15},
                                         {7, 31}, {40, 200}}) {
          const int lastLag = last - first;
          const int from = offset - first;
          const int16_t* p = x->data();
          // Runs one version; false where a bounded form declines.
          const auto expectExact = [&](const char* version, const auto& sums) {
            std::vector<double> got(201 + featfront::kCrossSumsSlack, -1.0);
            if (!sums(got.data())) return false;
            for (int lag = first; lag <= last; ++lag) {
              EXPECT_EQ(got[lag - first], exact[lag])
                  << version << " block " << block << " offset " << offset << " lags " << first << "-" << last;
            }
            return true;
          };
          expectExact("scalar", [&](double* out) {
            featfront::crossSumsScalar(p, block, p, block, from, lastLag, out);
            return true;
          });
          if (avx2.supported()) {
            expectExact("avx2", [&](double* out) {
              avx2.doubles(doubles.samples(), block, doubles.samples(), block, from, lastLag, out);
              return true;
            });
          }
          if (pairs.supported()) {
            const bool byPairs = expectExact(
                "pair lanes", [&](double* out) { return pairs.bounded(p, block, p, block, from, lastLag, out); });
            const bool bySlots = expectExact("lanes per slot", [&](double* out) {
              return pairs.boundedPerLane(p, block, p, block, from, lastLag, out);
            });
            takenByPairs += byPairs && from < 0;
            takenBySlots += bySlots && from < 0;
          }
          if (vnni.supported()) {
            expectExact("vnni", [&](double* out) {
              vnni.shorts(p, block, p, block, from, lastLag, out);
              return true;
            });
          }
        }
      }
    }
  }
  if (pairs.supported()) {
    EXPECT_GT(takenByPairs, 0);
    EXPECT_GT(takenBySlots, 0);
  }
}

// Windows summed from a first lag on, and lower lags added on request down
// to various depths (their pair sums kept for the next windows, which go
// deeper or not as deep): lag 0 and every lag summed equal the int64 sums,
// for each version, quiet, speech-like and full-scale blocks alike.
TEST(Autocorrelation, LagsFromAFirstLagAndLowerOnRequestEqualTheExactWindowSums) {
  std::vector<featfront::CrossSums> versions = {{.shorts = &featfront::crossSumsScalar}};
  for (const featfront::CrossSums fast :
       {featfront::crossSumsAvx2(), featfront::crossSumsAvx2Pairs(), featfront::crossSumsVnni()}) {
    if (fast.supported()) versions.push_back(fast);
  }
  std::mt19937 random(4);
  std::uniform_int_distribution<int> loud(-32768, 32767);
  for (const int block : {64, 80, 143, 160, 256}) {
    constexpr int kBlocks = 40;
    std::vector<int16_t> x = fetest::speechLike(kBlocks * block, 2);
    for (int i = 0; i < 6 * block; ++i) x[i] = static_cast<int16_t>(x[i] / 8);
    for (int i = 20 * block; i < 26 * block; ++i) x[i] = static_cast<int16_t>(loud(random));
    std::fill(x.begin() + 30 * block, x.begin() + 34 * block, int16_t{-32768});
    for (const auto& [firstLag, maxLag] : {std::pair{32, 200}, {16, 100}, {22, 137}}) {
      for (const featfront::CrossSums& version : versions) {
        featfront::WindowAutocorrelator autocorrelator(block, firstLag, maxLag, version);
        autocorrelator.run(x.data(), kBlocks, [&](int j, const double* r) {
          double exact[201];
          featfront::windowAutocorrelation(x.data() + (j - 1) * block, 3 * block, maxLag, exact);
          // Depth j % 4: none, a few lags, then a tile, then down to 0.
          const int froms[] = {firstLag - 5, firstLag - 16, 0};
          int lowest = firstLag;
          for (int step = 0; step < j % 4; ++step) {
            lowest = std::max(0, froms[step]);
            autocorrelator.lowerLags(lowest);
          }
          ASSERT_EQ(r[0], exact[0]) << block << " " << firstLag << " " << j;
          for (int lag = lowest; lag <= maxLag; ++lag) {
            ASSERT_EQ(r[lag], exact[lag]) << block << " " << firstLag << " " << j << " " << lag;
          }
        });
      }
    }
  }
}

// The block pairs of the bounded kernels: blocks of 160 samples, lags to 200.
constexpr int kPairBlock = 160;
constexpr int kPairMaxLag = 200;
using Samples = std::vector<int16_t>;

// `base` with the samples `set` placed in it.
Samples placed(Samples base, std::initializer_list<std::pair<int, int16_t>> set) {
  for (const auto& [i, v] : set) base[i] = v;
  return base;
}

Samples negated(Samples x) {
  for (int16_t& v : x) v = static_cast<int16_t>(-v);
  return x;
}

// A block of samples drawn evenly from [low, high] by `random`.
Samples randomBlock(std::mt19937& random, int low, int high) {
  Samples x(kPairBlock);
  std::uniform_int_distribution<int> level(low, high);
  for (int16_t& v : x) v = static_cast<int16_t>(level(random));
  return x;
}

// A block pair and whether a bounded kernel must take it.
struct BlockPairCase {
  const char* name;
  std::vector<int16_t> p, q;
  int offset;
  bool taken;
};

// Each case is taken or declined as it says; a taken case's sums equal the
// int64 sums bit for bit, a declined one writes nothing.
void expectBoundedKernel(featfront::BoundedCrossSumFn kernel, int block, int maxLag,
                         const std::vector<BlockPairCase>& cases) {
  for (const BlockPairCase& c : cases) {
    std::vector<double> got(maxLag + 1 + featfront::kCrossSumsSlack, -1.0);
    std::vector<double> exact(maxLag + 1);
    featfront::crossSumsScalar(c.p.data(), block, c.q.data(), block, c.offset, maxLag, exact.data());
    const bool taken = kernel(c.p.data(), block, c.q.data(), block, c.offset, maxLag, got.data());
    EXPECT_EQ(taken, c.taken) << c.name;
    for (int lag = 0; lag <= maxLag; ++lag) {
      ASSERT_EQ(got[lag], taken ? exact[lag] : -1.0) << c.name << " " << lag;
    }
  }
}

// The 32-bit pair lanes take a block pair where the energies bound every
// sum within +-(2^31 - 1), up to sums near that bound, and decline it beyond,
// where a lane could wrap: each case's sums equal the int64 sums bit
// for bit, or nothing is written.
TEST(CrossSums, PairLanesAreExactUpToTheirBoundAndDeclineBeyondIt) {
  const featfront::BoundedCrossSumFn pairs = featfront::crossSumsAvx2Pairs().bounded;
  if (pairs == nullptr) GTEST_SKIP() << "the processor has no AVX2";
  constexpr int kBlock = kPairBlock;
  const Samples zeros(kBlock, 0);
  // 32767^2 + 32767^2 + 361^2 = 2^31 - 749, and 2^31 + 10 with 362 and 6.
  const Samples nearBound = placed(zeros, {{0, 32767}, {1, 32767}, {2, 361}});
  const Samples pastBound = placed(zeros, {{0, 32767}, {1, 32767}, {2, 362}, {3, 6}});
  const Samples alternating = placed(zeros, {{100, 32767}, {101, -32768}});  // 2^31 - 2^16 + 1 in all
  std::mt19937 random(7);
  const Samples quiet = randomBlock(random, -3000, 3000);
  // Loud where it meets nothing: the next-but-one block reaches p from
  // i = 120 and q up to t = 41 only.
  Samples early(kBlock, 0);
  Samples late(kBlock, 0);
  for (int i = 0; i < 110; ++i) early[i] = static_cast<int16_t>(i % 2 ? 32767 : -32768);
  for (int i = 50; i < kBlock; ++i) late[i] = static_cast<int16_t>(i % 2 ? -32768 : 32767);
  const Samples fullScale(kBlock, -32768);
  const Samples corner = placed(zeros, {{158, -32768}, {159, -32768}});  // one pair step of four -32768

  expectBoundedKernel(pairs, kBlock, kPairMaxLag, {
      {"quiet, within", quiet, quiet, 0, true},
      {"quiet, next", quiet, negated(quiet), kBlock, true},
      {"quiet, next but one", quiet, quiet, 2 * kBlock, true},
      {"2^31 - 749 at lag 0", nearBound, nearBound, 0, true},
      {"2^31 - 749 at lag 160", nearBound, nearBound, kBlock, true},
      {"-(2^31 - 749) at lag 160", nearBound, negated(nearBound), kBlock, true},
      {"alternating full scale", alternating, alternating, 0, true},
      {"alternating full scale, next", alternating, alternating, kBlock, true},
      {"loud beyond reach", early, late, 2 * kBlock, true},
      {"2^31 + 10 at lag 0", pastBound, pastBound, 0, false},
      {"four -32768 in one step", corner, corner, 0, false},
      {"full scale", fullScale, fullScale, 0, false},
      {"full scale, next", fullScale, fullScale, kBlock, false},
      {"loud within reach", late, early, kBlock, false},
  });
}

// The lanes of an eighth of the products each take a block pair where every
// lane's own sum is bound within +-(2^31 - 1), even when the whole sums pass
// 2^32, and decline it where a lane could wrap: a taken case's sums equal
// the int64 sums bit for bit; a declined one writes nothing.
TEST(CrossSums, LanesPerSlotAreExactUpToTheirBoundAndDeclineBeyondIt) {
  const featfront::BoundedCrossSumFn slots = featfront::crossSumsAvx2Pairs().boundedPerLane;
  if (slots == nullptr) GTEST_SKIP() << "the processor has no AVX2";
  constexpr int kBlock = kPairBlock;
  const Samples zeros(kBlock, 0);
  // One chunk of 16 at full scale: 2 * 32767^2 per lane, 16 * 32767^2 in all.
  Samples chunk(kBlock, 0);
  std::fill_n(chunk.begin(), 16, int16_t{32767});
  Samples alternating(kBlock, 0);
  for (int i = 0; i < 16; ++i) alternating[i] = static_cast<int16_t>(i % 2 ? -32768 : 32767);
  // The lane of samples 0, 1 and 128, 129 (whatever the lanes' period up to
  // 128) at 32767^2 + 32767^2 + 361^2 = 2^31 - 749, or 2^31 + 10.
  const Samples oneLaneNearBound = placed(chunk, {{128, 361}});
  const Samples oneLanePastBound = placed(chunk, {{128, 362}, {129, 6}});
  // Lane 3 of p against full scale in one slot class of q.
  const Samples slot3 = placed(zeros, {{6, 16384}, {7, 16384}});
  const Samples class2 = placed(zeros, {{4, -32768}, {5, -32768}, {20, -32768}, {21, -32768}});
  std::mt19937 random(3);
  const Samples quiet = randomBlock(random, -3000, 3000);
  const Samples loud = randomBlock(random, -32768, 32767);
  // Two -32768 of p meet two of q in one lane: 2^31, one past the lanes.
  const Samples minPair = placed(zeros, {{0, -32768}, {1, -32768}});
  // The same against q one sample on, reached by the odd lags only.
  const Samples minPairOdd = placed(zeros, {{1, -32768}, {2, -32768}});
  const Samples fullScale(kBlock, -32768);

  expectBoundedKernel(slots, kBlock, kPairMaxLag, {
      {"quiet, within", quiet, quiet, 0, true},
      {"quiet, next but one", quiet, negated(quiet), 2 * kBlock, true},
      {"full-scale chunk", chunk, chunk, 0, true},
      {"full-scale chunk, next", chunk, negated(chunk), kBlock, true},
      {"alternating full scale", alternating, alternating, 0, true},
      {"alternating full scale, next but one", alternating, alternating, 2 * kBlock, true},
      {"one lane at 2^31 - 749", oneLaneNearBound, oneLaneNearBound, 0, true},
      {"one lane at -(2^31 - 749), next", oneLaneNearBound, negated(oneLaneNearBound), kBlock, true},
      {"full scale in one class of q", slot3, class2, 0, true},
      {"full scale in one class of q, next", slot3, class2, kBlock, true},
      {"one lane at 2^31 + 10", oneLanePastBound, oneLanePastBound, 0, false},
      {"-32768 pairs in one lane", minPair, minPair, 0, false},
      {"-32768 pairs at odd lags", minPair, minPairOdd, 0, false},
      {"-32768 pairs at odd lags, next", minPair, minPairOdd, kBlock, false},
      {"full scale", fullScale, fullScale, 0, false},
      {"loud", loud, loud, kBlock, false},
  });
}

// Loud speech, block pair by block pair: the lanes per slot take some of the
// pairs the pair lanes decline, every sum bit for bit the int64 one.
TEST(CrossSums, LanesPerSlotTakeLoudSpeechExactly) {
  const featfront::CrossSums version = featfront::crossSumsAvx2Pairs();
  if (!version.supported()) GTEST_SKIP() << "the processor has no AVX2";
  constexpr int kBlock = kPairBlock;
  constexpr int kMaxLag = kPairMaxLag;
  const std::vector<int16_t> speech =
      features::readWav16kMono(std::string(FRONTEND_TEST_DATA) + "/speech2900ms.wav");
  const int blocks = static_cast<int>(speech.size()) / kBlock;
  ASSERT_GE(blocks, 3);
  std::vector<double> got(kMaxLag + 1 + featfront::kCrossSumsSlack);
  std::vector<double> exact(kMaxLag + 1);
  for (const int gain : {2, 4, 8}) {
    std::vector<int16_t> x(speech);
    for (int16_t& v : x) v = static_cast<int16_t>(std::clamp(v * gain, -32768, 32767));
    int declinedByPairs = 0;
    int takenBySlots = 0;
    for (int m = 2; m < blocks; ++m) {
      const int16_t* q = x.data() + m * kBlock;
      for (int k = m - 2; k <= m; ++k) {
        const int16_t* p = x.data() + k * kBlock;
        const int offset = (m - k) * kBlock;
        if (version.bounded(p, kBlock, q, kBlock, offset, kMaxLag, got.data())) continue;
        ++declinedByPairs;
        if (!version.boundedPerLane(p, kBlock, q, kBlock, offset, kMaxLag, got.data())) continue;
        ++takenBySlots;
        featfront::crossSumsScalar(p, kBlock, q, kBlock, offset, kMaxLag, exact.data());
        for (int lag = 0; lag <= kMaxLag; ++lag) ASSERT_EQ(got[lag], exact[lag]) << gain << " " << m << " " << k;
      }
    }
    EXPECT_GT(declinedByPairs, 0) << gain;
    EXPECT_GT(takenBySlots, 0) << gain;
  }
}

// Speech at levels where the pair lanes take some block pairs and decline
// others (the doubles take those): every window's sums stay exact.
TEST(Autocorrelation, PairLanesAndDoublesTogetherGiveTheExactWindowSums) {
  const featfront::CrossSums version = featfront::crossSumsAvx2Pairs();
  if (!version.supported()) GTEST_SKIP() << "the processor has no AVX2";
  constexpr int kBlock = 160;
  constexpr int kBlocks = 200;  // voiced from block 50 to 150
  featfront::WindowAutocorrelator autocorrelator(kBlock, 0, 200, version);
  for (const int gain : {1, 3, 8}) {
    std::vector<int16_t> x = fetest::speechLike(kBlocks * kBlock, 11);
    for (int16_t& v : x) v = static_cast<int16_t>(std::clamp(v * gain, -32768, 32767));
    int windows = 0;
    autocorrelator.run(x.data(), kBlocks, [&](int j, const double* r) {
      double exact[201];
      featfront::windowAutocorrelation(x.data() + (j - 1) * kBlock, 3 * kBlock, 200, exact);
      for (int lag = 0; lag <= 200; ++lag) ASSERT_EQ(r[lag], exact[lag]) << gain << " " << j << " " << lag;
      ++windows;
    });
    EXPECT_EQ(windows, kBlocks - 2);
  }
}

// Blocks are converted for the doubles only where the pair lanes decline
// them: a second signal of the same length whose only loud blocks come last
// gets sums of its own blocks, not of the first signal's last ones.
TEST(Autocorrelation, ASecondSignalIsNeverSummedFromTheFirstOnesBlocks) {
  const featfront::CrossSums version = featfront::crossSumsAvx2Pairs();
  if (!version.supported()) GTEST_SKIP() << "the processor has no AVX2";
  constexpr int kBlock = 160;
  constexpr int kBlocks = 12;
  std::mt19937 random(5);
  std::uniform_int_distribution<int> loud(-32768, 32767);
  std::uniform_int_distribution<int> faint(-100, 100);
  std::vector<int16_t> first(kBlocks * kBlock);
  std::vector<int16_t> second(kBlocks * kBlock);
  for (int16_t& v : first) v = static_cast<int16_t>(loud(random));
  for (int i = 0; i < kBlocks * kBlock; ++i) {
    second[i] = static_cast<int16_t>(i < (kBlocks - 3) * kBlock ? faint(random) : loud(random));
  }
  featfront::WindowAutocorrelator autocorrelator(kBlock, 0, 200, version);
  for (const std::vector<int16_t>* x : {&first, &second}) {
    autocorrelator.run(x->data(), kBlocks, [&](int j, const double* r) {
      double exact[201];
      featfront::windowAutocorrelation(x->data() + (j - 1) * kBlock, 3 * kBlock, 200, exact);
      for (int lag = 0; lag <= 200; ++lag) ASSERT_EQ(r[lag], exact[lag]) << j << " " << lag;
    });
  }
}

// Each block's energy as defined: the pre-emphasised squares (at least 1) of
// its window added in order in single precision, in dB about the mean of the
// blocks, within 25 dB; the first and last block at -25 dB. 55 blocks: three
// full groups of blocks summed side by side and a short last one.
TEST(PitchTracker, BlockEnergiesFollowTheirDefinitionBitForBit) {
  PitchTracker tracker(10, 16);
  const int block = tracker.blockLength();
  const int nB = 55;
  std::vector<int16_t> x = fetest::speechLike(nB * block, 3);
  for (int i = 20 * block; i < 23 * block; ++i) x[i] = static_cast<int16_t>(i % 2 ? 32767 : -32768);
  ASSERT_EQ(tracker.analyse(x.data(), nB * block), nB);
  std::vector<float> energy(nB);
  float sum = 0;
  for (int j = 1; j <= nB - 2; ++j) {
    const int16_t* w = x.data() + (j - 1) * block;
    float e = 0;
    for (int i = 1; i < tracker.window(); ++i) {
      const float d = static_cast<float>(w[i]) - 0.95f * static_cast<float>(w[i - 1]);
      e += std::max(1.0f, d * d);
    }
    energy[j] = 10.0f * std::log10(e);
    sum += energy[j];
  }
  const float mean = sum / static_cast<float>(nB - 2);
  EXPECT_EQ(tracker.blocks()[0].energy, -25.0f);
  EXPECT_EQ(tracker.blocks()[nB - 1].energy, -25.0f);
  for (int j = 1; j <= nB - 2; ++j) {
    EXPECT_EQ(tracker.blocks()[j].energy, std::clamp(energy[j] - mean, -25.0f, 25.0f)) << j;
  }
}

TEST(PitchTracker, NeedsThirtyBlocks) {
  PitchTracker tracker(10, 16);
  const std::vector<int16_t> x = fetest::tone(200.0, 4800, 8000.0);
  EXPECT_EQ(tracker.analyse(x.data(), 4799), -1);
  EXPECT_EQ(tracker.analyse(x.data(), 4800), 30);
}

TEST(PitchTracker, GeometryFollowsTheShiftClampedTo8To16Ms) {
  EXPECT_EQ(PitchTracker(10, 16).blockLength(), 160);
  EXPECT_EQ(PitchTracker(5, 16).blockLength(), 128);
  EXPECT_EQ(PitchTracker(40, 16).blockLength(), 256);
  EXPECT_EQ(PitchTracker(10, 16).window(), 480);
  EXPECT_EQ(PitchTracker(10, 16).maxLag(), 200);
  EXPECT_EQ(PitchTracker(10, 16).minLag(), 32);
}

TEST(PitchTracker, FindsLag80AndRelativePitchOneInA200HzTone) {
  PitchTracker tracker(10, 16);
  const std::vector<int16_t> x = fetest::tone(200.0, 16000, 8000.0);  // 100 blocks
  ASSERT_EQ(tracker.analyse(x.data(), 16000), 100);
  for (int j = 0; j < 100; ++j) {
    EXPECT_NEAR(tracker.blocks()[j].pitch, 1.0f, 1e-5f) << j;
    if (j >= tracker.speechStart() && j <= tracker.speechEnd()) {
      EXPECT_EQ(tracker.blocks()[j].lag, 80) << j;
    }
  }
}

// Where the stretch of lags with r above 0.3 that holds lag minLag begins in
// the window at w (r from the int64 sums as the tracker normalises them), or
// -1 where r[minLag] is not above 0.3.
int stretchStartAtMinLag(const int16_t* w, int window, int minLag) {
  std::vector<double> a(minLag + 1);
  featfront::windowAutocorrelation(w, window, minLag, a.data());
  const float a0 = a[0] == 0 ? 1.0f : static_cast<float>(a[0]);
  const auto above = [&](int lag) { return lag == 0 || static_cast<float>(a[lag]) / a0 > 0.3f; };
  if (!above(minLag)) return -1;
  int start = minLag;
  while (start > 0 && above(start - 1)) --start;
  return start;
}

// What a signal's windows show below minLag, to prove a case reaches the
// path it is there for.
struct LowLagReach {
  bool below = false;   // some stretch at minLag starts between lag 1 and minLag - 1
  bool toZero = false;  // some stretch at minLag reaches lag 0
};

LowLagReach lowLagReach(const std::vector<int16_t>& x, const PitchTracker& tracker) {
  LowLagReach reach;
  const int b = tracker.blockLength();
  for (int j = 1; (j + 2) * b <= static_cast<int>(x.size()); ++j) {
    const int start = stretchStartAtMinLag(x.data() + (j - 1) * b, tracker.window(), tracker.minLag());
    reach.below = reach.below || (start > 0 && start < tracker.minLag());
    reach.toZero = reach.toZero || start == 0;
  }
  return reach;
}

// Every block field of two analyses, bit for bit.
void expectSameBlocks(const PitchTracker& got, const PitchTracker& expected, int nB, const std::string& name) {
  EXPECT_EQ(got.speechStart(), expected.speechStart()) << name;
  EXPECT_EQ(got.speechEnd(), expected.speechEnd()) << name;
  for (int j = 0; j < nB; ++j) {
    const PitchBlock& g = got.blocks()[j];
    const PitchBlock& e = expected.blocks()[j];
    ASSERT_TRUE(g.lag == e.lag && std::bit_cast<uint32_t>(g.energy) == std::bit_cast<uint32_t>(e.energy) &&
                std::bit_cast<uint32_t>(g.pitch) == std::bit_cast<uint32_t>(e.pitch) &&
                std::bit_cast<uint32_t>(g.peak) == std::bit_cast<uint32_t>(e.peak))
        << name << " block " << j << ": lag " << g.lag << " / " << e.lag << ", pitch " << g.pitch << " / " << e.pitch
        << ", peak " << g.peak << " / " << e.peak;
  }
}

// The analysis of x summing the lower lags only where the detection
// depends on them equals the one summing every lag, bit for bit.
void expectSameAsAllLags(const std::vector<int16_t>& x, int shiftMs, int samplesPerMs, const std::string& name) {
  PitchTracker asNeeded(shiftMs, samplesPerMs, featfront::bestCrossSums(), PitchTracker::Lags::kAsNeeded);
  PitchTracker all(shiftMs, samplesPerMs, featfront::bestCrossSums(), PitchTracker::Lags::kAll);
  const int count = static_cast<int>(x.size());
  const int nB = all.analyse(x.data(), count);
  ASSERT_EQ(asNeeded.analyse(x.data(), count), nB) << name;
  expectSameBlocks(asNeeded, all, nB, name);
}

// A signal for the tracker at samplesPerMs samples per ms, whose lag minLag
// is m.
struct LowLagCase {
  const char* name;
  std::vector<int16_t> (*make)(int m, int count);
  LowLagReach needs;  // what some window must show
};

// A tone of `period` samples (tone() counts 16000 samples a second).
std::vector<int16_t> periodic(double period, int count) { return fetest::tone(16000.0 / period, count, 12000.0); }

const LowLagCase kLowLagCases[] = {
    {"stretch at minLag from a few lags below it", [](int m, int n) { return periodic(1.15 * m, n); }, {true, false}},
    {"highest one lag above minLag", [](int m, int n) { return periodic(m + 1, n); }, {true, false}},
    {"highest one lag below minLag", [](int m, int n) { return periodic(m - 1, n); }, {true, false}},
    {"highest at minLag, a fraction on", [](int m, int n) { return periodic(m + 0.4, n); }, {true, false}},
    {"stretch at minLag from lag 0", [](int m, int n) { return periodic(6 * m, n); }, {false, true}},
    {"stretch starting at minLag", [](int m, int n) { return periodic(1.25 * m, n); }, {}},
    {"nothing above 0.3 at minLag", [](int m, int n) { return periodic(2 * m, n); }, {}},
    {"two tones", [](int m, int n) {
       std::vector<int16_t> x = periodic(m + 3, n);
       const std::vector<int16_t> low = periodic(4.5 * m, n);
       for (int i = 0; i < n; ++i) x[i] = static_cast<int16_t>(x[i] / 2 + low[i] / 2);
       return x;
     }, {}},
    {"full-scale square wave", [](int m, int n) {
       std::vector<int16_t> x(n);
       for (int i = 0; i < n; ++i) x[i] = static_cast<int16_t>((i / ((m + 2) / 2)) % 2 ? 32767 : -32768);
       return x;
     }, {true, false}},
    {"silence", [](int, int n) { return std::vector<int16_t>(n, 0); }, {}},
    {"full-scale noise", [](int, int n) {
       std::mt19937 random(8);
       std::uniform_int_distribution<int> sample(-32768, 32767);
       std::vector<int16_t> x(n);
       for (int16_t& v : x) v = static_cast<int16_t>(sample(random));
       return x;
     }, {}},
    {"speech-like", [](int, int n) { return fetest::speechLike(n, 6); }, {}},
    {"speech", [](int, int n) {
       std::vector<int16_t> x = features::readWav16kMono(std::string(FRONTEND_TEST_DATA) + "/speech2900ms.wav");
       x.resize(std::min<std::size_t>(x.size(), n));
       return x;
     }, {}},
};

// At every rate the tracker takes (8 to 16 samples per ms: minLag and maxLag
// move) and at the shortest and longest blocks, each case analysed from
// minLag on with lower lags as needed equals the analysis of every lag.
TEST(PitchTracker, LowerLagsOnlyWhereNeededGiveTheSameAnalysisAsAllLags) {
  for (const auto& [samplesPerMs, shiftMs] : {std::pair{16, 10}, {8, 10}, {8, 8}, {11, 13}, {12, 8}, {16, 16}}) {
    const PitchTracker geometry(shiftMs, samplesPerMs);
    const int count = 60 * geometry.blockLength();
    for (const LowLagCase& c : kLowLagCases) {
      const std::vector<int16_t> x = c.make(geometry.minLag(), count);
      const std::string name = std::string(c.name) + " at " + std::to_string(samplesPerMs) + "/ms, " +
                               std::to_string(shiftMs) + " ms";
      const LowLagReach reach = lowLagReach(x, geometry);
      EXPECT_TRUE(reach.below || !c.needs.below) << name << ": no stretch starts below minLag";
      EXPECT_TRUE(reach.toZero || !c.needs.toZero) << name << ": no stretch reaches lag 0";
      expectSameAsAllLags(x, shiftMs, samplesPerMs, name);
    }
  }
}

#ifndef _WIN32
// The same on real learner speech: the first reading of each speaker.
TEST(PitchTracker, LowerLagsOnlyWhereNeededGiveTheSameAnalysisOfLearnerSpeech) {
  const auto set = quillo::testing::LearnerSpeech::open(quillo::testing::LearnerSpeech::defaultFolder());
  if (!set) GTEST_SKIP() << "the learner speech set is absent";
  std::string lastSpeaker;
  int readings = 0;
  for (const quillo::testing::LearnerReading& reading : set->readings(quillo::testing::SpeakerSet::All)) {
    if (reading.speaker == lastSpeaker) continue;
    lastSpeaker = reading.speaker;
    const std::vector<int16_t> x = quillo::testing::loadReading(reading);
    ASSERT_FALSE(x.empty()) << reading.audioPath;
    expectSameAsAllLags(x, 10, 16, reading.id);
    ++readings;
  }
  EXPECT_GT(readings, 0);
}
#endif

// Hand-made blocks for the phases after detection.
std::vector<PitchBlock> blocks(int n, int32_t lag, float energy = 5.0f, float peak = 0.9f) {
  return std::vector<PitchBlock>(n, PitchBlock{energy, lag, lag > 1 ? 16000.0f / lag : 0.0f, peak});
}

TEST(PitchTracker, ShortVoicedStretchesLoseTheirPitch) {
  PitchTracker tracker(10, 16);
  auto b = blocks(40, 0);
  for (int j = 10; j < 14; ++j) b[j] = PitchBlock{5.0f, 80, 0.0f, 0.9f};   // 4 blocks
  for (int j = 20; j < 25; ++j) b[j] = PitchBlock{5.0f, 100, 0.0f, 0.9f};  // 5 blocks
  tracker.smoothVoicedStretches(b.data(), 40);
  for (int j = 10; j < 14; ++j) EXPECT_EQ(b[j].lag, 0) << j;
  for (int j = 20; j < 25; ++j) {
    EXPECT_EQ(b[j].lag, 100) << j;
    EXPECT_FLOAT_EQ(b[j].pitch, 160.0f) << j;
  }
}

TEST(PitchTracker, SmoothingDropsTheWeightOfOutlyingLags) {
  PitchTracker tracker(10, 16);
  auto b = blocks(12, 0);
  for (int j = 2; j < 10; ++j) b[j] = PitchBlock{5.0f, 80, 0.0f, 0.9f};
  b[5].lag = 100;  // 19 % off its neighbourhood; they stay within 10 % of theirs
  tracker.smoothVoicedStretches(b.data(), 12);
  for (int j = 2; j < 10; ++j) EXPECT_EQ(b[j].lag, 80) << j;
  EXPECT_EQ(b[5].peak, 0.0f);
}

struct PauseCase {
  int gap;
  int firstSilent;  // within the gap, -1 for none
  int lastSilent;
};

class LongPauses : public ::testing::TestWithParam<PauseCase> {};

TEST_P(LongPauses, BecomeSilenceExceptTheirFirst12AndLast8Blocks) {
  PitchTracker tracker(10, 16);
  const PauseCase& c = GetParam();
  auto b = blocks(200, 80);
  const int from = 60;
  for (int j = from; j < from + c.gap; ++j) b[j] = PitchBlock{-10.0f, 0, 0.0f, 0.0f};
  tracker.markSpeechSpan(b.data(), 200);
  tracker.markLongPauses(b.data());
  for (int m = 0; m < c.gap; ++m) {
    const bool silent = c.firstSilent >= 0 && m >= c.firstSilent && m <= c.lastSilent;
    EXPECT_EQ(b[from + m].lag, silent ? -1 : 0) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LongPauses,
                         ::testing::Values(PauseCase{30, 12, 21}, PauseCase{24, -1, -1}, PauseCase{25, 12, 16}));

TEST(PitchTracker, SpeechSpanMarksTheEdgesSilent) {
  PitchTracker tracker(10, 16);
  auto quiet = blocks(100, 0);
  tracker.markSpeechSpan(quiet.data(), 100);  // no speech: span 5 .. nB - 5
  for (int j = 0; j < 100; ++j) EXPECT_EQ(quiet[j].lag, (j < 5 || j > 95) ? -1 : 0) << j;

  auto voiced = blocks(100, 80);
  tracker.markSpeechSpan(voiced.data(), 100);  // speech throughout: 15 - 8 .. nB - 20 + 12
  for (int j = 0; j < 100; ++j) EXPECT_EQ(voiced[j].lag, (j < 7 || j > 92) ? -1 : 80) << j;
}

TEST(PitchTracker, SpeechStretchesOfFiveBlocksBecomeUnvoicedSpeech) {
  auto b = blocks(30, 0, -5.0f);
  for (int j = 10; j < 15; ++j) b[j].energy = 3.0f;
  for (int j = 20; j < 24; ++j) b[j].energy = 3.0f;
  PitchTracker::markSpeechStretches(b.data(), 30);
  for (int j = 10; j < 15; ++j) EXPECT_EQ(b[j].lag, 1) << j;
  for (int j = 20; j < 24; ++j) EXPECT_EQ(b[j].lag, 0) << j;
}

TEST(PitchTracker, RelativePitchNeedsSixPitchedBlocksAndInterpolatesGaps) {
  auto few = blocks(40, 0);
  for (int j = 10; j < 15; ++j) few[j] = PitchBlock{5.0f, 80, 200.0f, 0.9f};
  PitchTracker::relativePitch(few.data(), 40);
  for (const auto& block : few) EXPECT_EQ(block.pitch, 0.0f);

  auto b = blocks(40, 0);
  for (int j = 10; j < 13; ++j) b[j] = PitchBlock{5.0f, 80, 200.0f, 0.9f};
  for (int j = 16; j < 19; ++j) b[j] = PitchBlock{5.0f, 40, 400.0f, 0.9f};
  PitchTracker::relativePitch(b.data(), 40);  // mean 300
  EXPECT_FLOAT_EQ(b[0].pitch, 1.0f);
  EXPECT_FLOAT_EQ(b[39].pitch, 1.0f);
  EXPECT_FLOAT_EQ(b[12].pitch, 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(b[14].pitch, (200.0f + 2 * 200.0f / 4) / 300.0f);  // gap 13..15 from 200 to 400
  EXPECT_FLOAT_EQ(b[16].pitch, 4.0f / 3.0f);
}

}  // namespace
