// Loading, saving and measuring local WAV files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "recordings/wav_file.h"
#include "recordings_support.h"

namespace quillo::testing {
namespace {

using recordings::loadLocalWaveFile;
using recordings::localWavLength;
using recordings::saveWaveToFile;

// Checks loading, saving and measuring against real files in a temporary folder. The fixture first
// records 100 samples of value 7, so a refused load has a known take to leave untouched and a save
// has known bytes to compare with. The load tests write a file built by wavBytes, load it through
// the rig's access object, then look at the rig's take and sample store. The length tests need no
// recorded take: they compare the milliseconds localWavLength returns with figures worked out from
// the header.
struct WavFileTest : ::testing::Test {
  TakeRig rig;
  const std::vector<int16_t> previous = std::vector<int16_t>(100, 7);

  void SetUp() override { rig.recordSamples(previous); }
  void expectPreviousTake() {
    EXPECT_EQ(samplesOf(rig.take), previous);
    // A recorded take counts 22 more than its 100 samples, as many 16-bit words as a 44-byte
    // header fills. A loaded file's count has no such surplus: 64044 bytes give 32000.
    EXPECT_EQ(rig.take.waveCount(), 122);
    EXPECT_EQ(rig.take.header().sampleRate, 16000u);
    EXPECT_TRUE(rig.take.hasWave());
  }
};

TEST_F(WavFileTest, FilesOf44BytesOrLessKeepThePreviousTake) {
  for (size_t size : {0u, 10u, 44u}) {
    SCOPED_TRACE(size);
    // This header says 8000 Hz, unlike the recorded take's 16000, so a load that took over the
    // header before refusing the file would fail the sample rate check.
    auto bytes = wavBytes(8000, 8, 1, 0);
    bytes.resize(size);
    writeFile(rig.folder / "short.wav", bytes);
    EXPECT_FALSE(loadLocalWaveFile(rig.access, rig.folder / "short.wav"));
    expectPreviousTake();
  }
  EXPECT_FALSE(loadLocalWaveFile(rig.access, rig.folder / "missing.wav"));
  expectPreviousTake();
}

struct LoadCase {
  const char* name;
  std::vector<uint8_t> file;
  int32_t waveCount;
  size_t samples;
  int32_t capacity;  // the store's capacity after the load: duration × 16, or unchanged
};

TEST_F(WavFileTest, LoadedFilesBecomeTheTake) {
  const int32_t unchanged = audio::SampleStore::kDefaultCapacity;
  auto notRiff = wavBytes(8000, 8, 1, 16000);
  std::memcpy(notRiff.data(), "JUNKJUNKJUNKJUNKJUNK", 20);  // only bytes 24..27 and 34..35 count
  auto odd = wavBytes(16000, 16, 1, 2001);
  auto rateZero = wavBytes(0, 16, 1, 4000);
  auto bitsZero = wavBytes(16000, 0, 1, 4000);
  auto emptyBitsZero = wavBytes(16000, 0, 1, 1);
  const std::vector<LoadCase> cases = {
      // 45 bytes: an empty take that still counts as loaded.
      {"45 bytes", wavBytes(16000, 16, 1, 1), 0, 0, unchanged},
      // 32000 × 16000 / 16000 / 16 + 2 = 2002 ms.
      {"64044 bytes", wavBytes(16000, 16, 1, 64000), 32000, 32000, 2002 * 16},
      // 8-bit words carry two samples each; 8000 × 16000 / 8000 / 8 + 2 = 2002 ms.
      {"not RIFF, 8 kHz 8 bits", notRiff, 8000, 16000, 2002 * 16},
      {"odd last byte unread", odd, 1000, 1000, unchanged},
      // A rate of 1000 Hz or less gives 1000 + 2 ms.
      {"rate 0", rateZero, 2000, 2000, 1002 * 16},
      // No bits per sample: no length can be told, the capacity stays.
      {"bits 0", bitsZero, 2000, 2000, unchanged},
      {"bits 0, no words", emptyBitsZero, 0, 0, unchanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A load can change the capacity, and the cases marked unchanged compare with the default, so
    // the effect of the case before has to be undone first.
    rig.store.setDuration(60000);  // back to the default capacity
    writeFile(rig.folder / "take.wav", c.file);
    ASSERT_TRUE(loadLocalWaveFile(rig.access, rig.folder / "take.wav"));
    std::lock_guard lock(rig.take.lock());
    EXPECT_EQ(rig.take.waveCount(), c.waveCount);
    ASSERT_TRUE(rig.take.hasWave());
    // The header is kept byte for byte, even the 20 bytes of junk in the "not RIFF" case.
    EXPECT_EQ(0, std::memcmp(&rig.take.header(), c.file.data(), 44));
    EXPECT_EQ(rig.take.bytes().size(), 2 * size_t(c.waveCount));
    EXPECT_EQ(0, std::memcmp(rig.take.bytes().data(), c.file.data() + 44, rig.take.bytes().size()));
    EXPECT_EQ(rig.take.samples().size(), c.samples);
    EXPECT_EQ(rig.store.storedCount(), rig.take.sampleCount());
    EXPECT_EQ(rig.store.capacity(), c.capacity);
  }
}

TEST_F(WavFileTest, EightBitFilesAreConvertedAsRecordingsAre) {
  auto file = wavBytes(8000, 8, 1, 4);
  const uint8_t data[] = {0x80, 0xFF, 0x00, 0x81};
  std::memcpy(file.data() + 44, data, 4);
  writeFile(rig.folder / "u8.wav", file);
  ASSERT_TRUE(loadLocalWaveFile(rig.access, rig.folder / "u8.wav"));
  // Each unsigned byte b becomes (b - 128) × 256: 0xFF gives 127 × 256 = 32512, 0x00 gives -128 ×
  // 256 = -32768 and 0x81 gives 256.
  EXPECT_EQ(samplesOf(rig.take), (std::vector<int16_t>{0, 32512, -32768, 256}));
  EXPECT_TRUE(rig.store.markerOn());
  // The marker counts samples, not words: these four bytes are two words but four samples.
  EXPECT_EQ(rig.store.markerPosition(), 4);
}

TEST_F(WavFileTest, RelativeNamesFallBackToTheModuleFolder) {
  writeFile(rig.folder / "in-module.wav", wavBytes(16000, 16, 1, 200));
  EXPECT_TRUE(loadLocalWaveFile(rig.access, "in-module.wav"));
  EXPECT_EQ(rig.take.waveCount(), 100);
  // A full path has no fallback.
  EXPECT_FALSE(loadLocalWaveFile(rig.access, "/nonexistent-folder/in-module.wav"));
}

TEST_F(WavFileTest, SaveWritesTheTemplateAndTakeBytes) {
  ASSERT_TRUE(saveWaveToFile(rig.access, "bare.wav"));
  const auto bare = readFile(rig.folder / "bare.wav");
  // 44 header bytes and 100 samples of 2 bytes each.
  ASSERT_EQ(bare.size(), 244u);
  EXPECT_EQ(bare, wavOfSamples(16000, previous));

  ASSERT_TRUE(saveWaveToFile(rig.access, rig.folder / "full.wav"));
  EXPECT_EQ(readFile(rig.folder / "full.wav"), bare);
}

// The save has to write the header that the load brought in. With the recorded take's 16000 Hz the
// copy would differ from the file in its rate.
TEST_F(WavFileTest, LoadedEightKilohertzFileSavesBackUnchanged) {
  const auto file = wavBytes(8000, 16, 1, 3000);
  writeFile(rig.folder / "8k.wav", file);
  ASSERT_TRUE(loadLocalWaveFile(rig.access, rig.folder / "8k.wav"));
  ASSERT_TRUE(saveWaveToFile(rig.access, "copy.wav"));
  EXPECT_EQ(readFile(rig.folder / "copy.wav"), file);
}

TEST_F(WavFileTest, SaveRefusals) {
  EXPECT_FALSE(saveWaveToFile(rig.access, "/nonexistent-folder/x.wav"));
  EXPECT_FALSE(saveWaveToFile(rig.access, "/dev/full"));  // no byte fits: not a success
  // With no wave the save must fail without leaving a file behind, which the last check confirms.
  rig.take.dropWave();
  EXPECT_FALSE(saveWaveToFile(rig.access, "none.wav"));
  EXPECT_FALSE(fileExists(rig.folder / "none.wav"));
}

TEST_F(WavFileTest, EmptyTakeSavesAHeaderOnly) {
  // Recording nothing is not the same as dropping the wave: the take still has one, of no samples,
  // so saving succeeds.
  rig.recordSamples({});
  ASSERT_TRUE(saveWaveToFile(rig.access, "empty.wav"));
  const auto file = readFile(rig.folder / "empty.wav");
  ASSERT_EQ(file.size(), 44u);
  uint32_t dataSize;
  std::memcpy(&dataSize, file.data() + 40, 4);
  EXPECT_EQ(dataSize, 0u);
}

// The expected length is data bytes × 1000 / (rate × bytes per sample), truncated. Channels are
// left out, so 32000 stereo bytes at 16000 Hz and 16 bits count as 1000 ms although they play for
// 500. With rate 0 taken as 1, 100 bytes give 100 × 1000 / 2 = 50000.
struct LengthCase {
  const char* name;
  std::vector<uint8_t> file;
  int32_t ms;
};

TEST(WavLength, FromTheFilesOwnHeader) {
  TempFolder folder;
  const std::vector<LengthCase> cases = {
      {"16 kHz 16 bits", wavBytes(16000, 16, 1, 32000), 1000},
      {"8 kHz 8 bits", wavBytes(8000, 8, 1, 8000), 1000},
      {"stereo counts twice", wavBytes(16000, 16, 2, 32000), 1000},
      {"32-bit float", wavBytes(16000, 32, 1, 32000), 500},
      {"truncated toward zero", wavBytes(16000, 16, 1, 31), 0},
      {"header only", wavBytes(16000, 16, 1, 0), 0},
      {"rate 0 counts as 1", wavBytes(0, 16, 1, 100), 50000},
      {"bits 0 count as a byte", wavBytes(16000, 0, 1, 160), 10},
      {"beyond 32 bits saturates", wavBytes(1, 8, 1, 2'200'000), INT32_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(folder / "len.wav", c.file);
    EXPECT_EQ(localWavLength(folder / "len.wav"), c.ms);
  }
  // One byte short of a header, so there is no format to measure by.
  writeFile(folder / "short.wav", std::vector<uint8_t>(43, 1));
  EXPECT_EQ(localWavLength(folder / "short.wav"), 0);
  EXPECT_EQ(localWavLength(folder / "missing.wav"), 0);
}

TEST(WavLength, OpensNamesAsGivenWithoutTheModuleFolder) {
  TakeRig rig;
  writeFile(rig.folder / "only-in-module.wav", wavBytes(16000, 16, 1, 32000));
  // The working folder belongs to the whole process, so it is put back for the tests that follow.
  // The checks in between are EXPECTs, which carry on after a failure and so still reach the
  // restore.
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path("/");
  EXPECT_EQ(localWavLength("only-in-module.wav"), 0);
  std::filesystem::current_path(rig.folder.path());
  EXPECT_EQ(localWavLength("only-in-module.wav"), 1000);
  std::filesystem::current_path(here);
}

}  // namespace
}  // namespace quillo::testing
