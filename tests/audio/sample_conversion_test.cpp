#include "audio/sample_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace quillo::audio {
namespace {

std::vector<int16_t> convertBytes(const std::vector<uint8_t>& bytes, int bits) {
  std::vector<uint16_t> words((bytes.size() + 1) / 2);
  std::memcpy(words.data(), bytes.data(), bytes.size());
  std::vector<int16_t> out;
  convertBlock(words.data(), static_cast<int32_t>(words.size()), bits, out);
  return out;
}

std::vector<int16_t> convertFloats(const std::vector<float>& floats) {
  std::vector<uint8_t> bytes(floats.size() * 4);
  std::memcpy(bytes.data(), floats.data(), bytes.size());
  return convertBytes(bytes, 32);
}

TEST(SampleConversion, EightBitIsUnsignedTimes256) {
  EXPECT_EQ(convertBytes({0x80, 0xFF, 0x00, 0x81}, 8), (std::vector<int16_t>{0, 32512, -32768, 256}));
}

TEST(SampleConversion, SixteenBitPassesThrough) {
  EXPECT_EQ(convertBytes({0x01, 0x80, 0xFF, 0x7F}, 16), (std::vector<int16_t>{-32767, 32767}));
}

TEST(SampleConversion, OtherBitDepthsAreTakenAsSixteen) {
  EXPECT_EQ(convertBytes({0x34, 0x12}, 24), (std::vector<int16_t>{0x1234}));
}

TEST(SampleConversion, FloatScalesBy32267AndTruncates) {
  EXPECT_EQ(convertFloats({1.0f, -1.0f, 0.5f, -0.5f, 0.0f}), (std::vector<int16_t>{32267, -32267, 16133, -16133, 0}));
}

TEST(SampleConversion, FloatBlockOfNWordsGivesHalfAsManySamples) {
  // 3 words: one whole float and half of another, which is dropped.
  EXPECT_EQ(convertBytes({0, 0, 0x80, 0x3F, 1, 2}, 32).size(), 1u);
}

TEST(SampleConversion, FloatOutOfRangeKeepsLow16BitsUnclamped) {
  // 2.0 × 32267 = 64534 = 0xFC16, whose low 16 bits read as −1002.
  EXPECT_EQ(floatSampleTo16(2.0f), static_cast<int16_t>(64534 & 0xFFFF));
  EXPECT_EQ(floatSampleTo16(-2.0f), static_cast<int16_t>(-64534 & 0xFFFF));
}

TEST(SampleConversion, NonFiniteAndHugeFloatsHaveDefinedResults) {
  EXPECT_EQ(floatSampleTo16(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(floatSampleTo16(std::numeric_limits<float>::infinity()), static_cast<int16_t>(-1));   // INT32_MAX's low bits
  EXPECT_EQ(floatSampleTo16(-std::numeric_limits<float>::infinity()), 0);                         // INT32_MIN's low bits
  EXPECT_EQ(floatSampleTo16(1e30f), static_cast<int16_t>(-1));
}

}  // namespace
}  // namespace quillo::audio
