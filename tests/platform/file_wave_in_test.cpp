#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/wave/file_wave_in.h"
#include "platform/wave/sample_codec.h"
#include "tone_analysis.h"

namespace quillo::platform {
namespace {

std::string writeWav(const std::vector<int16_t>& samples, int rate) {
  const std::string path = ::testing::TempDir() + "/fed_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
  std::ofstream out(path, std::ios::binary);
  auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<char*>(&v), 4); };
  auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4); put32(36 + 8 + 4 + bytes); out.write("WAVE", 4);
  out.write("fmt ", 4); put32(16); put16(1); put16(1); put32(rate); put32(rate * 2); put16(2); put16(16);
  out.write("LIST", 4); put32(4); out.write("INFO", 4);  // a chunk to skip
  out.write("data", 4); put32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return path;
}

WaveFormat formatOf(int rate, int bits) {
  WaveFormat f;
  f.formatTag = bits == 32 ? kWaveFormatFloat : kWaveFormatPcm;
  f.samplesPerSec = rate;
  f.bitsPerSample = static_cast<uint16_t>(bits);
  f.blockAlign = static_cast<uint16_t>(bits / 8);
  f.avgBytesPerSec = rate * f.blockAlign;
  return f;
}

// Records n buffers of 6400 bytes from the device.
std::vector<char> record(WaveIn& in, const WaveFormat& format, int n) {
  MessageQueue queue;
  auto device = in.open(format, queue);
  EXPECT_TRUE(device);
  if (!device) return {};
  std::vector<std::vector<char>> storage(n, std::vector<char>(6400));
  std::vector<WaveBuffer> headers(n);
  for (int i = 0; i < n; ++i) {
    headers[i].data = storage[i].data();
    headers[i].length = 6400;
    EXPECT_TRUE(device->prepare(headers[i]));
    EXPECT_TRUE(device->add(headers[i]));
  }
  EXPECT_TRUE(device->start());
  std::vector<char> all;
  for (int i = 0; i < n; ++i) {
    ThreadMessage m;
    EXPECT_TRUE(queue.waitMessage(m));
    EXPECT_EQ(m.id, kWaveInData);
    auto* h = reinterpret_cast<WaveBuffer*>(m.param2);
    EXPECT_EQ(h, &headers[i]);  // in queue order
    all.insert(all.end(), h->data, h->data + h->bytesRecorded);
  }
  device->reset();
  return all;
}

TEST(FileWaveIn, PlaysTheFileExactlyThenSilence) {
  std::vector<int16_t> samples(5000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * 13 - 20000);
  auto in = makeFileWaveIn(writeWav(samples, 16000), false);
  auto bytes = record(*in, formatOf(16000, 16), 3);
  ASSERT_EQ(bytes.size(), 3u * 6400);
  EXPECT_EQ(std::memcmp(bytes.data(), samples.data(), samples.size() * 2), 0);
  for (size_t i = samples.size() * 2; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST(FileWaveIn, ConvertsToTheOpenedFormat) {
  std::vector<int16_t> samples(16000, 256);  // a constant at 1/128 of full scale
  auto in = makeFileWaveIn(writeWav(samples, 16000), false);
  auto u8 = record(*in, formatOf(8000, 8), 1);
  EXPECT_EQ(static_cast<unsigned char>(u8[0]), 129);
  auto f32 = record(*in, formatOf(16000, 32), 1);
  float f;
  std::memcpy(&f, f32.data(), 4);
  EXPECT_FLOAT_EQ(f, 256.0f / 32768.0f);
}

// An 8 kHz file opened at 16 kHz: as long as the file, then silence; the
// 1 kHz tone at its level, and no mirror image of the 3.9 kHz tone at 4.1 kHz.
TEST(FileWaveIn, BringsAn8kHzFileTo16kHzThroughAFilter) {
  const auto low = testing::tone(1000, 8000, 8000, 8000);
  const auto high = testing::tone(3900, 8000, 8000, 8000);
  std::vector<int16_t> samples(low.size());
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(std::lround(low[i] + high[i]));
  auto in = makeFileWaveIn(writeWav(samples, 8000), false);
  const auto bytes = record(*in, formatOf(16000, 16), 6);
  ASSERT_EQ(bytes.size(), 6u * 6400);
  std::vector<int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), bytes.size());
  EXPECT_NEAR(testing::amplitudeAt(out, 4000, 1600, 1000, 16000), 8000, 40);
  EXPECT_LT(testing::amplitudeAt(out, 4000, 1600, 4100, 16000), 80);
  EXPECT_NE(out[2 * samples.size() - 1], 0);
  for (size_t i = 2 * samples.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
}

TEST(FileWaveIn, RefusesWhatIsNoPlayableFile) {
  auto missing = makeFileWaveIn("/nonexistent.wav", false);
  MessageQueue queue;
  EXPECT_EQ(missing->open(formatOf(16000, 16), queue), nullptr);
  auto in = makeFileWaveIn(writeWav({1, 2, 3}, 16000), false);
  EXPECT_EQ(in->open(formatOf(0, 16), queue), nullptr);
  EXPECT_EQ(in->open(formatOf(16000, 24), queue), nullptr);
}

}  // namespace
}  // namespace quillo::platform
