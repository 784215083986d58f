/*
 * Feeds freshly written recordings to the file-backed wave input and checks the bytes that come
 * back. writeWav makes a 16-bit mono file, formatOf describes the format a device is opened with,
 * and record runs one session: open, prepare and add the buffers, start, wait for the messages,
 * reset. The other tests cover refusals: a bad source shows when open returns null, not when the
 * input is made, and lastError then names the cause. Those that need FIFOs and sparse files are
 * built only outside Windows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/wave/file_wave_in.h"
#include "platform/wave/sample_codec.h"
#include "tests/support/environment.h"
#include "tone_analysis.h"

namespace quillo::platform {
namespace {

// The file is named after the running test, so this must be called from inside a test, and a
// second call in the same test overwrites the first file. The stream closes on return, so the file
// is complete before the caller opens it.
std::string writeWav(const std::vector<int16_t>& samples, int rate) {
  const std::string path = ::testing::TempDir() + "/fed_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
  std::ofstream out(path, std::ios::binary);
  // The integers go out in the host's byte order, which matches the little-endian WAV format only
  // on a little-endian machine.
  auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<char*>(&v), 4); };
  auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  // The RIFF size counts what follows its own 8 bytes: 12 of header less 8, 24 for the format
  // chunk, 12 for LIST and 8 for the data header make 48, plus the samples.
  out.write("RIFF", 4); put32(36 + 8 + 4 + bytes); out.write("WAVE", 4);
  out.write("fmt ", 4); put32(16); put16(1); put16(1); put32(rate); put32(rate * 2); put16(2); put16(16);
  out.write("LIST", 4); put32(4); out.write("INFO", 4);  // a chunk to skip
  out.write("data", 4); put32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return path;
}

// Only 32 bits select the float tag; another width, even an unsupported 24, is described as PCM.
// For 16000 Hz and 16 bits the block is 2 bytes and the average 32000 bytes per second.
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
  // A fatal assertion cannot be used in a function that returns a value, so a failed open is
  // recorded above and ends here with no bytes.
  if (!device) return {};
  std::vector<std::vector<char>> storage(n, std::vector<char>(6400));
  // Sized once, because the device hands back the addresses of these headers: the vector must not
  // grow while they are queued.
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
    // The message carries the address of the finished header in its second parameter.
    auto* h = reinterpret_cast<WaveBuffer*>(m.param2);
    EXPECT_EQ(h, &headers[i]);  // in queue order
    all.insert(all.end(), h->data, h->data + h->bytesRecorded);
  }
  // The device was declared before the buffers and so is destroyed after them. Resetting it here
  // ends its work while they still exist.
  device->reset();
  return all;
}

TEST(FileWaveIn, PlaysTheFileExactlyThenSilence) {
  std::vector<int16_t> samples(5000);
  // From i = 4060 the value passes 32767 and wraps to -32756, so the samples reach close to both
  // ends of the 16-bit range.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * 13 - 20000);
  auto in = makeFileWaveIn(writeWav(samples, 16000), false);
  // 5000 samples fill 10000 of the 19200 bytes asked for; the other 9200 must be zero.
  auto bytes = record(*in, formatOf(16000, 16), 3);
  ASSERT_EQ(bytes.size(), 3u * 6400);
  EXPECT_EQ(std::memcmp(bytes.data(), samples.data(), samples.size() * 2), 0);
  for (size_t i = samples.size() * 2; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST(FileWaveIn, ConvertsToTheOpenedFormat) {
  std::vector<int16_t> samples(16000, 256);  // a constant at 1/128 of full scale
  auto in = makeFileWaveIn(writeWav(samples, 16000), false);
  auto u8 = record(*in, formatOf(8000, 8), 1);
  // Eight-bit samples are unsigned with silence at 128, and 256 is one step of 1/128 of full
  // scale, hence 129.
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
  // Two tones of amplitude 8000 add up to at most 16000, so the sum cannot overflow.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(std::lround(low[i] + high[i]));
  auto in = makeFileWaveIn(writeWav(samples, 8000), false);
  const auto bytes = record(*in, formatOf(16000, 16), 6);
  ASSERT_EQ(bytes.size(), 6u * 6400);
  std::vector<int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), bytes.size());
  EXPECT_NEAR(testing::amplitudeAt(out, 4000, 1600, 1000, 16000), 8000, 40);
  EXPECT_LT(testing::amplitudeAt(out, 4000, 1600, 4100, 16000), 80);
  // 8000 samples become 16000, and the last of them still carries sound: the filter's delay must
  // not cut the end short. The remaining 3200 samples are silence.
  EXPECT_NE(out[2 * samples.size() - 1], 0);
  for (size_t i = 2 * samples.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
}

// The source may be at fault, or the requested format: with a good file, a rate of 0 and a width
// of 24 bits are still refused.
TEST(FileWaveIn, RefusesWhatIsNoPlayableFile) {
  auto missing = makeFileWaveIn("/nonexistent.wav", false);
  MessageQueue queue;
  EXPECT_EQ(missing->open(formatOf(16000, 16), queue), nullptr);
  auto in = makeFileWaveIn(writeWav({1, 2, 3}, 16000), false);
  EXPECT_EQ(in->open(formatOf(0, 16), queue), nullptr);
  EXPECT_EQ(in->open(formatOf(16000, 24), queue), nullptr);
}

// FIFOs, devices, sparse files and the error texts as POSIX systems have them.
#ifndef _WIN32
// `good` with the bytes at `offset` replaced by `value` (2 or 4 bytes, little-endian).
std::string patched(const std::string& good, const std::string& name, size_t offset, uint32_t value, int width) {
  std::ifstream in(good, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The caller must keep offset plus width inside the file, as nothing here checks it.
  std::memcpy(&bytes[offset], &value, size_t(width));
  const std::string path = ::testing::TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Contents with zero bytes have to be passed as a string built with an explicit length, or they
// would end at the first zero.
std::string fileOf(const std::string& name, const std::string& bytes) {
  const std::string path = ::testing::TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

TEST(FileWaveIn, EveryBadTakeSourceIsRefusedAtOnceWithItsCause) {
  const std::string good = writeWav(std::vector<int16_t>(1600, 7), 16000);
  // The format chunk's fields: tag at 20, channels 22, rate 24, bits 34.
  const std::string fifo = ::testing::TempDir() + "/take.fifo";
  // A FIFO left by an interrupted run would make mkfifo fail.
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string sparse = ::testing::TempDir() + "/sparse.wav";
  {
    std::ofstream(sparse, std::ios::binary | std::ios::trunc) << "RIFF";
    // The shift is done in off_t because 4 << 30 does not fit a 32-bit int. The size is exactly
    // 2^32, whose low 32 bits are zero, so a size cut to 32 bits would look like an empty file.
    ASSERT_EQ(truncate(sparse.c_str(), off_t{4} << 30), 0);  // 4 GiB, no blocks
  }
  struct Case {
    const char* what;
    std::string path;
    std::string cause;  // the end of the error text
  };
  // An ordinary open of a FIFO for reading waits for a writer, so that case would hang unless the
  // file type is checked without waiting. The header cut at 22 bytes announces a 16-byte format
  // chunk but holds only 2 of them.
  const Case cases[] = {
      {"missing", "/nonexistent/take.wav", ": No such file or directory"},
      {"empty", fileOf("empty.wav", ""), " is empty"},
      {"a FIFO without a writer", fifo, " is not a regular file"},
      {"a device", "/dev/zero", " is not a regular file"},
      {"a sparse 4 GiB file", sparse, " is 4294967296 bytes, more than the limit of 536870912"},
      {"not RIFF", fileOf("text.wav", "hello, this is no wave file"), " is not a RIFF WAVE file"},
      {"cut inside the header", fileOf("cut.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\1\0", 22)),
       " ends before its format chunk"},
      {"cut before the data", fileOf("nodata.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20) +
                                                       std::string("\1\0\1\0\x80\x3e\0\0\0\x7d\0\0\2\0\x10\0", 16)),
       " ends before its data chunk"},
      {"data before format", fileOf("dataonly.wav", std::string("RIFF\x0c\0\0\0WAVEdata\4\0\0\0abcd", 24)),
       " has no format chunk before its data"},
      {"channels 0", patched(good, "ch0.wav", 22, 0, 2), ": channels 0"},
      {"rate 0", patched(good, "rate0.wav", 24, 0, 4), ": sample rate 0"},
      {"bits 13", patched(good, "bits13.wav", 34, 13, 2), ": 13 bits per sample"},
      {"format tag 7", patched(good, "tag7.wav", 20, 7, 2), ": format tag 7 is neither PCM (1) nor float (3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto in = makeFileWaveIn(c.path, false);
    MessageQueue queue;
    EXPECT_EQ(in->open(formatOf(16000, 16), queue), nullptr);
    EXPECT_EQ(in->lastError().operation, "read " + c.path);
    EXPECT_EQ(in->lastError().text, c.path + c.cause);
  }
  // The checks in the loop do not end the test, so a failing case still lets these two files be
  // removed.
  unlink(fifo.c_str());
  unlink(sparse.c_str());
}
#endif

// One million samples are 2000000 bytes, and the 56 bytes of headers give the size in the message.
// The variable counts in units of 2^20 bytes, and its changes must take effect at the next call,
// not only at the first.
TEST(FileWaveIn, TheSizeLimitIsASetting) {
  const std::string path = writeWav(std::vector<int16_t>(1'000'000, 7), 16000);  // 2 MB
  std::string error;
  EXPECT_FALSE(readWavFile(path, &error, 1 << 20));
  EXPECT_EQ(error, path + " is 2000056 bytes, more than the limit of 1048576");
  quillo::testing::setEnvironment("QUILLO_TAKE_FILE_LIMIT_MB", "1");
  EXPECT_EQ(takeFileLimit(), 1u << 20);
  // The environment belongs to the whole process. No fatal check stands between setting and
  // clearing, so later tests get the default of 512 MB back.
  quillo::testing::unsetEnvironment("QUILLO_TAKE_FILE_LIMIT_MB");
  EXPECT_EQ(takeFileLimit(), 512u << 20);
  EXPECT_TRUE(readWavFile(path, &error));
}

}  // namespace
}  // namespace quillo::platform
