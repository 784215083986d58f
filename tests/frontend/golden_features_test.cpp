// The features of a short recording of speech, through the plug-in exports,
// compared bit for bit with those stored from an earlier build: every change
// to the analysis that is meant to be an optimisation must keep them.
//
// To store them anew (only when a change of values is intended):
//   QUILLO_STORE_GOLDEN=1 frontend_tests --gtest_filter='GoldenFeatures.*'
//
// The features of the full-size complex transform the spectrum was once made
// with stay beside them (golden_*_full_size_fft.bin): the half-size transform
// gives the same features within the rounding tolerance of
// docs/front-end-rounding.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plugin_library.h"
#include "wav_reader.h"

namespace {

using fetest::FrontEnd;
using fetest::PluginLibrary;
using fetest::TempFolder;

constexpr int kDim = 42;

struct GoldenCase {
  const char* name;
  const char* settings;  // PLP.ini, section PAR
  float warp;            // WarpFE factor, 0 for none
};

const GoldenCase kCases[] = {
    {"defaults", "", 0.0f},
    {"cvn_magnitude_lifter_warp",
     "USE_CVN=1\nUSE_POW=0\nCEP_LIF=22\nLOFREQ=100\nHIFREQ=7000\nLoWarpCut=300\nHiWarpCut=5000\n", 1.1f},
    {"frame20ms", "FRM_MS=20\n", 0.0f},
};

// One case's frames as little-endian bytes: frame count, lags, 42 floats per frame.
std::vector<char> runCase(const GoldenCase& c, const std::vector<int16_t>& speech) {
  PluginLibrary library(FEATFRONT_LIBRARY);
  FrontEnd fe(library);
  TempFolder settings;
  settings.write("PLP.ini", std::string("[PAR]\n") + c.settings);
  FeInfo info;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(fe.open(settings.text().c_str(), &info), 0);
  if (c.warp != 0.0f) {
    EXPECT_EQ(fe.warp(c.warp), 0);
  }
  float* features = nullptr;
  int32_t* lags = nullptr;
  int32_t frames = 0;
  EXPECT_EQ(fe.run(speech.data(), static_cast<int32_t>(speech.size()), &features, &lags, &frames, 0), 0);
  fe.close();
  ::testing::internal::GetCapturedStdout();

  std::vector<char> out;
  const auto put = [&](uint32_t v) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
  };
  put(static_cast<uint32_t>(frames));
  for (int t = 0; t < frames; ++t) put(static_cast<uint32_t>(lags[t]));
  for (int i = 0; i < frames * kDim; ++i) put(std::bit_cast<uint32_t>(features[i]));
  return out;
}

std::string goldenPath(const GoldenCase& c, const std::string& suffix = "") {
  return std::string(FRONTEND_TEST_DATA) + "/golden_" + c.name + suffix + ".bin";
}

std::vector<char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int frameCount(const std::vector<char>& bytes) { return static_cast<int>((bytes.size() / 4 - 1) / (kDim + 1)); }

std::vector<int16_t> speech() {
  return features::readWav16kMono(std::string(FRONTEND_TEST_DATA) + "/speech2900ms.wav");
}

float floatAt(const std::vector<char>& bytes, std::size_t at) {
  uint32_t bits = 0;
  for (int b = 0; b < 4; ++b) bits |= uint32_t{static_cast<unsigned char>(bytes[at + b])} << (8 * b);
  return std::bit_cast<float>(bits);
}

TEST(GoldenFeatures, EqualThoseStoredBitForBit) {
  const std::vector<int16_t> samples = speech();
  ASSERT_EQ(samples.size(), 46400u);
  const bool store = std::getenv("QUILLO_STORE_GOLDEN") != nullptr;
  for (const GoldenCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<char> now = runCase(c, samples);
    if (store) {
      std::ofstream(goldenPath(c), std::ios::binary).write(now.data(), static_cast<std::streamsize>(now.size()));
      continue;
    }
    const std::vector<char> stored = readFile(goldenPath(c));
    ASSERT_FALSE(stored.empty()) << goldenPath(c);
    ASSERT_EQ(now.size(), stored.size());
    const int frames = frameCount(now);
    ASSERT_EQ(std::memcmp(now.data(), stored.data(), 4 * (1 + frames)), 0) << "frame count or lags differ";
    // The first differing value, for the report.
    for (std::size_t at = 4 * (1 + frames); at < now.size(); at += 4) {
      if (std::memcmp(now.data() + at, stored.data() + at, 4) != 0) {
        const std::size_t index = at / 4 - 1 - frames;
        FAIL() << "frame " << index / kDim << " value " << index % kDim << ": " << floatAt(now, at)
               << " instead of " << floatAt(stored, at);
      }
    }
  }
  if (store) GTEST_SKIP() << "stored the features in " << FRONTEND_TEST_DATA;
}

// The largest difference the half-size transform's rounding may make to a
// value (docs/front-end-rounding.md); the pitch values do not use the
// spectrum and stay the same to the bit.
constexpr float kFeatureTolerance = 1e-4f;
bool isPitchValue(int v) { return v % 14 == 13; }

TEST(GoldenFeatures, LieWithinTheRoundingToleranceOfTheFullSizeTransformsFeatures) {
  const std::vector<int16_t> samples = speech();
  for (const GoldenCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<char> now = runCase(c, samples);
    const std::vector<char> former = readFile(goldenPath(c, "_full_size_fft"));
    ASSERT_EQ(now.size(), former.size());
    const int frames = frameCount(now);
    ASSERT_EQ(std::memcmp(now.data(), former.data(), 4 * (1 + frames)), 0) << "frame count or lags differ";
    float largest = 0;
    int differing = 0;
    for (int i = 0; i < frames * kDim; ++i) {
      const std::size_t at = 4 * (1 + frames + static_cast<std::size_t>(i));
      const float a = floatAt(now, at);
      const float b = floatAt(former, at);
      if (isPitchValue(i % kDim)) {
        ASSERT_EQ(std::memcmp(now.data() + at, former.data() + at, 4), 0) << "frame " << i / kDim << " pitch value " << i % kDim;
        continue;
      }
      ASSERT_LE(std::fabs(a - b), kFeatureTolerance) << "frame " << i / kDim << " value " << i % kDim << ": " << a
                                                     << " instead of " << b;
      largest = std::max(largest, std::fabs(a - b));
      differing += a != b;
    }
    // A change of method, not of rounding, would move most values by far more.
    EXPECT_GT(differing, 0) << "the stored features are the former transform's";
    std::printf("%s: %d values differ, by at most %g\n", c.name, differing, largest);
  }
}

}  // namespace
