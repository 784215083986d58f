// The feature tool's file formats: WAV input, HTK and NumPy output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "feature_writers.h"
#include "input_file.h"
#include "test_signals.h"
#include "tests/support/temp_folder.h"
#include "wav_reader.h"

namespace {

using fetest::wav;

// Feeds WAV, HTK and NumPy code with small byte images whose right answer is known and compares
// the results byte for byte. On the input side, images built by wav() go through the parsers, then
// through the stream and file readers that supply those parsers with bytes. On the output side,
// encoders fill a buffer that is checked field by field, and writeFile must leave exactly that
// buffer on disk. Buffers are deliberately reused or prefilled, because callers keep them from one
// file to the next.
TEST(WavReader, ReadsMono16BitPcmAt16kHz) {
  EXPECT_EQ(features::parseWav16kMono(wav(1, 1, 16000, 16, {1, -2, 32767, -32768}), "x"),
            (std::vector<int16_t>{1, -2, 32767, -32768}));
}

TEST(WavReader, RefusesOtherFormatsSayingWhy) {
  // One departure at a time from 16-bit PCM mono at 16000 Hz: two channels, 8000 Hz, format tag 3,
  // and a file that ends after its first four bytes.
  for (const auto& bad : {wav(1, 2, 16000, 16, {1, 2}), wav(1, 1, 8000, 16, {1}), wav(3, 1, 16000, 16, {1}),
                          std::vector<char>{'R', 'I', 'F', 'F'}}) {
    EXPECT_THROW(features::parseWav16kMono(bad, "x.wav"), features::WavError);
  }
}

TEST(WavReader, GivesTheRateChannelsAndWholeFramesOfAny16BitPcm) {
  struct Case {
    std::vector<char> bytes;
    int rate;
    int channels;
    bool truncated;
    std::vector<int16_t> samples;
  };
  // Six stereo samples are 12 data bytes. Cutting 6 leaves one and a half frames, so only the
  // first frame, {1, 2}, may come back, with truncated set.
  std::vector<char> cut = wav(1, 2, 44100, 16, {1, 2, 3, 4, 5, 6});
  cut.resize(cut.size() - 6);  // one and a half frames missing
  // Here the half frame is dropped too, but truncated stays false: the flag is for data that ends
  // early, not for a partial last frame.
  std::vector<char> odd = wav(1, 2, 8000, 16, {1, 2, 3});  // half a frame at the end
  const std::vector<Case> cases = {
      {wav(1, 1, 16000, 16, {7, -7}), 16000, 1, false, {7, -7}},
      {wav(1, 2, 44100, 16, {1, 2, 3, 4}), 44100, 2, false, {1, 2, 3, 4}},
      {cut, 44100, 2, true, {1, 2}},
      {odd, 8000, 2, false, {1, 2}},
  };
  features::WavAudio audio;
  // The same audio object serves all cases, so samples of an earlier file must not show up in a
  // later result.
  audio.copy.assign(100, 9);  // a buffer left from a longer file
  for (const Case& c : cases) {
    // The samples in place, and at an odd address, where they are copied.
    std::vector<char> shifted(c.bytes.size() + 1);
    std::copy(c.bytes.begin(), c.bytes.end(), shifted.begin() + 1);
    // Both spans hold the same bytes, as subspan(1) skips the padding byte in front, so both must
    // give equal results.
    for (const std::span<const char> bytes : {std::span<const char>(c.bytes), std::span<const char>(shifted).subspan(1)}) {
      features::parseWav(bytes, "x.wav", audio);
      EXPECT_EQ(audio.rate, c.rate);
      EXPECT_EQ(audio.channels, c.channels);
      EXPECT_EQ(audio.truncated, c.truncated);
      EXPECT_EQ(std::vector<int16_t>(audio.samples.begin(), audio.samples.end()), c.samples);
    }
  }
}

TEST(WavReader, ReadsEveryByteOfAStreamLongerThanOneBlock) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                 std::size_t{200001}}) {
    std::string bytes(size, '\0');
    // The i / 256 term moves the pattern on by one after each 256 bytes: byte 0 is 0, while byte
    // 256 is 7 * 256 + 1 = 1793, stored as 1.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 256);
    std::istringstream in(bytes);
    // 70000 is more than the first four sizes and less than 200001, so readAll has to shrink the
    // buffer as well as grow it.
    std::vector<char> read(70000, 'x');  // a buffer left from a longer file
    features::readAll(in, read);
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes) << size;
  }
}

TEST(WavReader, ReadsAFileAsItsBytes) {
  std::vector<int16_t> samples(50000);
  // Keeps bits 16 to 31 of the product, which spreads the samples over both signs: i = 1 gives
  // 0x9E37, that is -25033.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * 2654435761u >> 16);
  const std::vector<char> bytes = wav(1, 1, 16000, 16, samples);
  const quillo::testing::TempFolder folder;
  folder.write("a.wav", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(features::readWav16kMono(folder / "a.wav"), samples);
  EXPECT_THROW(features::readWav16kMono(folder / "missing.wav"), features::WavError);
}

TEST(InputFile, GivesEachFileItsBytesUntilTheNext) {
  const quillo::testing::TempFolder folder;
  std::string longer(300000, '\0');
  for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<char>(i * 7 + i / 256);
  folder.write("long.bin", longer);
  folder.write("short.bin", "abc");
  folder.write("empty.bin", "");
  features::InputFile input;
  // From long to short to empty and back to long, so that one InputFile has to give up old bytes
  // and grow again.
  for (const auto& [name, bytes] : std::vector<std::pair<const char*, std::string>>{
           {"long.bin", longer}, {"short.bin", "abc"}, {"empty.bin", ""}, {"long.bin", longer}}) {
    // The span holds only until the next open, so it is compared within the same pass.
    const std::span<const char> got = input.open(folder / name);
    EXPECT_EQ(std::string(got.begin(), got.end()), bytes) << name;
  }
  EXPECT_THROW(input.open(folder / "missing.bin"), features::WavError);
}

TEST(FeatureWriters, ReplaceAFileByExactlyTheNewBytes) {
  const quillo::testing::TempFolder folder;
  std::vector<char> longer(200000);
  for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<char>(i * 13 + i / 512);
  // The end of the long content backwards, so it also differs from the long content's start: its
  // first byte is 185, not 0.
  const std::vector<char> shorter(longer.rbegin(), longer.rbegin() + 5000);
  // The order covers a new file, a shorter one over a longer, a longer over a shorter, and equal
  // lengths at both sizes. A tail left from the longer file would show as extra bytes.
  for (const std::vector<char>* bytes : std::vector<const std::vector<char>*>{&longer, &shorter, &longer, &longer, &shorter, &shorter}) {
    features::writeFile(folder / "x.htk", *bytes);
    std::ifstream in(folder / "x.htk", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(bytes->begin(), bytes->end()));
  }
  // writeFile does not make the parent folder; it throws.
  EXPECT_THROW(features::writeFile(folder / "missing/x.htk", shorter), std::runtime_error);
}

TEST(FeatureWriters, HtkHeaderIsBigEndianWithKindUser) {
  const float values[2] = {1.0f, -2.0f};
  std::vector<char> bytes(100, 'x');  // a buffer left from a longer file
  features::encodeHtk(values, 1, 2, 10, bytes);
  ASSERT_EQ(bytes.size(), 12u + 8u);
  const std::vector<unsigned char> header(bytes.begin(), bytes.begin() + 12);
  // Big-endian fields: 1 frame; a period of 0x000186A0 = 100000 units of 100 ns, which is the 10
  // ms passed in; 8 bytes per frame for two floats; kind 9, USER.
  EXPECT_EQ(header, (std::vector<unsigned char>{0, 0, 0, 1, 0, 0x01, 0x86, 0xA0, 0, 8, 0, 9}));
  // 1.0f and -2.0f big-endian.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 12, bytes.end()),
            (std::vector<unsigned char>{0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0}));
}

TEST(FeatureWriters, NpyHeaderDescribesFloat32FramesAlignedTo64) {
  const float values[6] = {1, 2, 3, 4, 5, 6};
  std::vector<char> bytes(300, 'x');
  features::encodeNpy(values, 3, 2, bytes);
  ASSERT_EQ(std::memcmp(bytes.data(), "\x93NUMPY\x01\x00", 8), 0);
  // The length is little-endian. The casts to unsigned char keep a byte of 128 or more from
  // turning negative before the two are joined.
  const std::size_t headerLength = static_cast<unsigned char>(bytes[8]) | (static_cast<unsigned char>(bytes[9]) << 8);
  // The 10 bytes are the magic, the version and the length field; with them the header ends on a
  // multiple of 64, where the floats begin.
  EXPECT_EQ((10 + headerLength) % 64, 0u);
  const std::string header(bytes.begin() + 10, bytes.begin() + 10 + headerLength);
  EXPECT_EQ(header.rfind("{'descr': '<f4', 'fortran_order': False, 'shape': (3, 2), }", 0), 0u);
  EXPECT_EQ(header.back(), '\n');
  // 24 bytes are the 3 * 2 floats of 4 bytes, with nothing left of the 300 prefilled ones.
  EXPECT_EQ(bytes.size(), 10 + headerLength + 24);
  float last;
  std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
  EXPECT_EQ(last, 6.0f);
}

}  // namespace
