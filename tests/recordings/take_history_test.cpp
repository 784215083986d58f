// Numbered takes, the saves that keep a history, joining and clearing.
#include <gtest/gtest.h>

#include <cstring>

#include "recordings/take_saves.h"
#include "recordings_support.h"
#include "scripted_dialog.h"

namespace quillo::testing {
namespace {

using namespace recordings;

// Reads the data size at byte offset 40 of the header. A file shorter than 44 bytes gives 0, which
// is also the value for an empty take, so the tests check the file's length as well.
uint32_t dataSizeField(const std::vector<uint8_t>& file) {
  uint32_t size = 0;
  if (file.size() >= 44) std::memcpy(&size, file.data() + 40, 4);
  return size;
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty history and
// its own rig.
struct TakeHistoryTest : ::testing::Test {
  TakeRig rig;
  TakeHistory history;
  ScriptedDialog dialog;

  // Consecutive values make a lost, repeated or misplaced sample visible: ramp(5, 100) is 100 to
  // 104.
  std::vector<int16_t> ramp(int n, int16_t from) {
    std::vector<int16_t> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) s[size_t(i)] = static_cast<int16_t>(from + i);
    return s;
  }
};

TEST_F(TakeHistoryTest, NumberedTakesInTheModuleFolder) {
  rig.recordSamples(ramp(10, 0));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(saveThisWave(rig.access, history));
  EXPECT_EQ(history.count(), 3);
  EXPECT_EQ(history.name(0), rig.folder / "wav_1.wav");
  EXPECT_EQ(history.name(2), rig.folder / "wav_3.wav");
  // One past the end and negative indexes give an empty name rather than an error.
  for (int32_t index : {3, -1, INT32_MIN}) EXPECT_EQ(history.name(index), "") << index;
  EXPECT_EQ(readFile(rig.folder / "wav_2.wav"), wavOfSamples(16000, ramp(10, 0)));

  history.reset();
  rig.recordSamples(ramp(5, 100));
  ASSERT_TRUE(saveThisWave(rig.access, history));
  EXPECT_EQ(history.name(0), rig.folder / "wav_1.wav");
  // Numbering restarted at 1, so the new take replaced the old wav_1. Comparing the whole file
  // also shows that none of the ten earlier samples remain after the five new ones.
  EXPECT_EQ(readFile(rig.folder / "wav_1.wav"), wavOfSamples(16000, ramp(5, 100)));
  EXPECT_TRUE(fileExists(rig.folder / "wav_3.wav"));  // a reset leaves the files
}

TEST_F(TakeHistoryTest, NumberedTakesAreSixteenBitAndTheirHeaderSaysSo) {
  // An 8-bit take: its 16-bit samples are written under a 16-bit header.
  rig.recordSamples({});
  // Set after recordSamples, which leaves the take at 16000 Hz and 16 bits.
  rig.take.header().setFormat(8000, 8);
  const std::vector<uint8_t> u8 = {0x80, 0xFF};
  // The intake counts 16-bit words, so a count of 1 passes both 8-bit samples.
  rig.intake.intake(reinterpret_cast<const uint16_t*>(u8.data()), 1);
  ASSERT_TRUE(saveThisWave(rig.access, history));
  const auto file = readFile(rig.folder / "wav_1.wav");
  // 44 header bytes plus two samples of two bytes each.
  ASSERT_EQ(file.size(), 48u);
  EXPECT_EQ(dataSizeField(file), 4u);
  audio::WavHeader header;
  std::memcpy(&header, file.data(), sizeof header);
  EXPECT_EQ(header.formatCode, 1);
  EXPECT_EQ(header.sampleRate, 8000u);
  EXPECT_EQ(header.bitsPerSample, 16);
  EXPECT_EQ(header.blockAlign, 2);
  EXPECT_EQ(header.byteRate, 16000u);
  EXPECT_EQ(rig.take.header().bitsPerSample, 8);  // the template keeps the recording's format
  int16_t samples[2];
  std::memcpy(samples, file.data() + 44, 4);
  EXPECT_EQ(samples[0], 0);
  // An 8-bit sample b becomes (b - 128) × 256, so 0x80 gives 0 and 0xFF gives 127 × 256 = 32512.
  EXPECT_EQ(samples[1], 32512);
}

TEST_F(TakeHistoryTest, RefusedSavesLeaveTheHistoryAlone) {
  // No wave: every writing save refuses and the number does not move.
  EXPECT_FALSE(saveThisWave(rig.access, history));
  EXPECT_EQ(saveWav(rig.access, history, rig.folder / "a.wav"), 0);
  // Both dialogs have a path to give, so the empty results below come from the missing wave and
  // not from a cancel.
  dialog.answers = {rig.folder / "b.wav", rig.folder / "c.wav"};
  EXPECT_EQ(saveAsFile(rig.access, history, dialog, "init"), "");
  EXPECT_EQ(saveAll(rig.access, history, dialog), "");
  EXPECT_EQ(history.count(), 0);
  for (const char* name : {"wav_1.wav", "a.wav", "b.wav", "c.wav"}) EXPECT_FALSE(fileExists(rig.folder / name));

  // A file that cannot be opened, or written.
  rig.recordSamples(ramp(10, 0));
  EXPECT_EQ(saveWav(rig.access, history, "/nonexistent-folder/a.wav"), 0);
  // On Linux, writes to /dev/full fail with a "no space" error.
  EXPECT_EQ(saveWav(rig.access, history, "/dev/full"), 0);
  EXPECT_EQ(history.count(), 0);
}

TEST_F(TakeHistoryTest, DialogSavesWriteTheTakeBytesAtTheChosenPath) {
  rig.recordSamples(ramp(10, 0));
  dialog.answers = {rig.folder / "chosen.wav", ""};
  EXPECT_EQ(saveAsFile(rig.access, history, dialog, "initial"), rig.folder / "chosen.wav");
  EXPECT_EQ(saveAsFile(rig.access, history, dialog, "again"), "");  // cancelled
  ASSERT_EQ(dialog.requests.size(), 2u);
  EXPECT_EQ(dialog.requests[0].initialName, "initial");
  EXPECT_EQ(dialog.requests[0].filter, "wav Files (*.wav)|*.wav|All Files (*.*)|*.*||");
  EXPECT_EQ(dialog.requests[0].defaultExtension, "WAV");
  EXPECT_EQ(readFile(rig.folder / "chosen.wav"), wavOfSamples(16000, ramp(10, 0)));

  EXPECT_EQ(saveWav(rig.access, history, rig.folder / "given.wav"), 1);
  // The chosen file and the given one; the cancelled save added no entry.
  EXPECT_EQ(history.count(), 2);
  EXPECT_EQ(history.name(1), rig.folder / "given.wav");
}

TEST_F(TakeHistoryTest, SaveAllJoinsEveryKeptTake) {
  // The ramps follow on from each other, so the joined file must equal ramp(3000, 0). That holds
  // only if the takes are joined in history order and their own headers are left out.
  for (int16_t from : {0, 1000, 2000}) {
    rig.recordSamples(ramp(1000, from));
    ASSERT_TRUE(saveThisWave(rig.access, history));
  }
  dialog.answers = {rig.folder / "all1.wav", rig.folder / "all2.wav"};
  ASSERT_EQ(saveAll(rig.access, history, dialog), rig.folder / "all1.wav");
  EXPECT_EQ(dialog.requests[0].initialName, "TEMP");
  const auto first = readFile(rig.folder / "all1.wav");
  // Three takes of 2000 data bytes each, plus one 44-byte header.
  ASSERT_EQ(first.size(), 6044u);
  EXPECT_EQ(dataSizeField(first), 6000u);
  EXPECT_EQ(first, wavOfSamples(16000, ramp(3000, 0)));
  EXPECT_EQ(history.count(), 4);

  // The joined file is in the history now: the second join holds the takes twice.
  ASSERT_EQ(saveAll(rig.access, history, dialog), rig.folder / "all2.wav");
  const auto second = readFile(rig.folder / "all2.wav");
  // The three takes give 6000 bytes and all1.wav another 6000, so the second copy starts at 44 +
  // 6000 = 6044.
  ASSERT_EQ(second.size(), 12044u);
  EXPECT_EQ(dataSizeField(second), 12000u);
  EXPECT_TRUE(std::equal(first.begin() + 44, first.end(), second.begin() + 44));
  EXPECT_TRUE(std::equal(first.begin() + 44, first.end(), second.begin() + 6044));
}

TEST_F(TakeHistoryTest, SaveAllSkipsMissingShortAndSelfEntries) {
  rig.recordSamples(ramp(100, 0));
  ASSERT_TRUE(saveThisWave(rig.access, history));  // wav_1: 200 data bytes
  ASSERT_TRUE(saveThisWave(rig.access, history));  // wav_2: deleted below
  ASSERT_EQ(saveWav(rig.access, history, rig.folder / "short.wav"), 1);
  // Written after saveWav, which would otherwise replace these ten bytes with a valid take.
  writeFile(rig.folder / "short.wav", std::vector<uint8_t>(10, 9));  // shorter than a header
  std::filesystem::remove(rig.folder / "wav_2.wav");

  // The output is itself listed (wav_1): its old bytes are being replaced and add nothing.
  dialog.answers = {rig.folder / "wav_1.wav"};
  ASSERT_EQ(saveAll(rig.access, history, dialog), rig.folder / "wav_1.wav");
  const auto joined = readFile(rig.folder / "wav_1.wav");
  // None of the three entries adds data: one is the output, one is gone and one is too short. The
  // join still succeeds and writes a bare header.
  EXPECT_EQ(joined.size(), 44u);
  EXPECT_EQ(dataSizeField(joined), 0u);
  // The output is appended even though it was listed already, so wav_1 now appears twice.
  EXPECT_EQ(history.count(), 4);
}

// Unlike reset, clear also removes the files. It goes by the history's entries and not by the
// folder's contents, and a listed file that is missing does not keep it from deleting the later
// ones.
TEST_F(TakeHistoryTest, ClearDeletesTheListedFiles) {
  rig.recordSamples(ramp(10, 0));
  ASSERT_TRUE(saveThisWave(rig.access, history));
  ASSERT_TRUE(saveThisWave(rig.access, history));
  std::filesystem::remove(rig.folder / "wav_1.wav");  // already gone: ignored
  writeFile(rig.folder / "unlisted.wav", {1, 2, 3});
  history.clear();
  EXPECT_EQ(history.count(), 0);
  EXPECT_EQ(history.name(0), "");
  EXPECT_FALSE(fileExists(rig.folder / "wav_2.wav"));
  EXPECT_TRUE(fileExists(rig.folder / "unlisted.wav"));
  ASSERT_TRUE(saveThisWave(rig.access, history));
  // Clearing also restarts the numbering at 1.
  EXPECT_EQ(history.name(0), rig.folder / "wav_1.wav");
}

}  // namespace
}  // namespace quillo::testing
