// MP3 saves through the real encoder library, checked with an independent decoder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>

#include "recordings/mp3_export.h"
#include "recordings/wav_file.h"
#include "recordings_support.h"
#include "scripted_dialog.h"

namespace quillo::testing {
namespace {

using namespace recordings;

// `ok` reflects the decoder's exit status alone; the rate stays 0 and the samples empty when no
// usable WAV was read.
struct Decoded {
  bool ok = false;
  std::vector<int16_t> samples;  // mono, at the MP3's own rate
  int rate = 0;
};

// Decodes with mpg123 into a WAV file (mixed to mono) and reads it back.
Decoded decodeMp3(const std::string& path, const TempFolder& folder) {
  Decoded d;
  const std::string wav = folder / "decoded.wav";
  // The decoder's messages go into a log beside the output, which keeps them out of the test's own
  // output.
  const std::string command = std::string(QUILLO_MP3_DECODER) + " -q -m -w \"" + wav + "\" \"" + path + "\" 2> \"" +
                              (folder / "mpg123.log") + "\"";
  d.ok = std::system(command.c_str()) == 0;
  const auto bytes = readFile(wav);
  // A plain WAV header takes 44 bytes, so a shorter or missing file has no samples to read.
  if (bytes.size() < 44) return d;
  uint32_t rate;
  // The sample rate is the 32-bit number at byte 24 of the header. The samples follow at byte 44,
  // two bytes each, so a file of 32044 bytes holds 16000 of them.
  std::memcpy(&rate, bytes.data() + 24, 4);
  d.rate = int(rate);
  d.samples.resize((bytes.size() - 44) / 2);
  std::memcpy(d.samples.data(), bytes.data() + 44, d.samples.size() * 2);
  return d;
}

// Measures loudness: a sine of amplitude 8000 gives about 5657. An empty signal gives 0 instead of
// a division by zero.
double rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

// A 440 Hz tone at `rate`, `seconds` long, with amplitude 8000.
std::vector<int16_t> tone(int rate, double seconds) {
  std::vector<int16_t> s(size_t(rate * seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * double(i) / rate));
  return s;
}

struct Mp3ExportTest : ::testing::Test {
  TakeRig rig;
  TakeHistory history;
  Mp3Encoder encoder;
  ScriptedDialog dialog;

  // Puts the library where encoder.load(rig.moduleFolder) finds it, but does not load it, so that
  // a test can also see the unloaded state. The take is 1.5 s at 16 kHz, which is 24000 samples.
  void SetUp() override {
    std::filesystem::copy_file(QUILLO_LAME_LIBRARY, rig.folder / "lame.dll");
    rig.recordSamples(tone(16000, 1.5));
  }
};

TEST_F(Mp3ExportTest, BeforeTheEncoderIsLoadedTheWavStays) {
  EXPECT_FALSE(encoder.loaded());
  const std::string mp3 = rig.folder / "take.mp3";
  // A result of 0 still leaves a WAV on disk and in the history, so the recording is not lost for
  // want of an encoder.
  EXPECT_EQ(saveMp3(rig.access, history, encoder, mp3), 0);
  EXPECT_FALSE(fileExists(mp3));
  ASSERT_TRUE(fileExists(mp3 + ".wav"));
  EXPECT_EQ(history.count(), 1);
  EXPECT_EQ(history.name(0), mp3 + ".wav");
  // The WAV of an MP3 save is what SaveWaveToFile writes.
  ASSERT_TRUE(saveWaveToFile(rig.access, "plain.wav"));
  EXPECT_EQ(readFile(mp3 + ".wav"), readFile(rig.folder / "plain.wav"));

  EXPECT_FALSE(wavToMp3(encoder, mp3 + ".wav", mp3));
  EXPECT_EQ(encoder.argument(3), mp3 + ".wav");  // the slots are filled all the same
  EXPECT_EQ(encoder.argument(4), mp3);

  // The chosen name gets ".wav" added, and that WAV name is what the call returns, not the MP3
  // name the user picked.
  dialog.answers = {rig.folder / "asked.mp3"};
  EXPECT_EQ(saveAsMp3(rig.access, history, encoder, dialog, "init"), rig.folder / "asked.mp3.wav");
  EXPECT_TRUE(fileExists(rig.folder / "asked.mp3.wav"));
  EXPECT_EQ(dialog.requests[0].filter, "mp3 Files (*.mp3)|*.mp3|All Files (*.*)|*.*||");
  EXPECT_EQ(dialog.requests[0].defaultExtension, "mp3");
}

TEST_F(Mp3ExportTest, LoadingFromAFolderWithoutTheLibraryLeavesItUnloaded) {
  TempFolder empty;
  // A failed load is not final: the next call with the right folder succeeds.
  encoder.load(empty.slashed());
  EXPECT_FALSE(encoder.loaded());
  encoder.load(rig.moduleFolder);
  EXPECT_TRUE(encoder.loaded());
  encoder.load(empty.slashed());  // once loaded, it stays loaded
  EXPECT_TRUE(encoder.loaded());
  // Slots 0 to 2 hold these values once the encoder is loaded; slots 3 and 4 take the input and
  // output paths of a conversion.
  EXPECT_EQ(encoder.argument(0), "");
  EXPECT_EQ(encoder.argument(1), "-s");
  EXPECT_EQ(encoder.argument(2), "16");
}

TEST_F(Mp3ExportTest, SaveMp3LeavesARealMp3AndNoWav) {
  encoder.load(rig.moduleFolder);
  ASSERT_TRUE(encoder.loaded());
  const std::string mp3 = rig.folder / "take.mp3";
  ASSERT_EQ(saveMp3(rig.access, history, encoder, mp3), 1);
  EXPECT_FALSE(fileExists(mp3 + ".wav"));
  // Unlike the save without an encoder, a successful one neither keeps nor lists its WAV.
  EXPECT_EQ(history.count(), 0);
  // The checks above need no decoder, so they have already run when the rest is skipped.
  if (!*QUILLO_MP3_DECODER) GTEST_SKIP() << "no MP3 decoder on this system to check the file";

  const Decoded d = decodeMp3(mp3, rig.folder);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.rate, 16000);
  // 1.5 s; the decoder may pad by up to a frame.
  EXPECT_NEAR(double(d.samples.size()) / 16000, 1.5, 0.08);
  // The original tone measures about 5657, so the decoded one must exceed about 2828. A file of
  // the right length but silent would fail here.
  EXPECT_GT(rms(d.samples), 0.5 * rms(tone(16000, 1.5)));
}

TEST_F(Mp3ExportTest, SaveAsMp3ListsTheDeletedWav) {
  encoder.load(rig.moduleFolder);
  // The first answer picks a file; the empty second one stands for a cancelled dialog.
  dialog.answers = {rig.folder / "asked.mp3", ""};
  // The WAV's name is returned and listed although the file itself is gone after the conversion,
  // whereas saveMp3 lists nothing on success.
  EXPECT_EQ(saveAsMp3(rig.access, history, encoder, dialog, "init"), rig.folder / "asked.mp3.wav");
  EXPECT_FALSE(fileExists(rig.folder / "asked.mp3.wav"));
  EXPECT_TRUE(fileExists(rig.folder / "asked.mp3"));
  EXPECT_EQ(history.name(0), rig.folder / "asked.mp3.wav");
  EXPECT_EQ(saveAsMp3(rig.access, history, encoder, dialog, "init"), "");  // cancelled
  // The cancelled save added no entry to the one from before.
  EXPECT_EQ(history.count(), 1);
}

TEST_F(Mp3ExportTest, EveryTakeFormatKeepsItsPlayingTime) {
  encoder.load(rig.moduleFolder);
  struct Case {
    const char* name;
    uint32_t rate;
    uint16_t bits;
    uint16_t channels;
  };
  for (const Case c : {Case{"8 kHz 8 bits", 8000, 8, 1}, Case{"16 kHz float", 16000, 32, 1},
                       Case{"22.05 kHz stereo", 22050, 16, 2}}) {
    SCOPED_TRACE(c.name);
    // One second of a loud pattern in the file's own format.
    auto file = wavBytes(c.rate, c.bits, c.channels, size_t(c.rate) * c.bits / 8 * c.channels);
    // Arbitrary bytes read as floats can be huge or not numbers at all, so everything after the
    // 44-byte header is replaced by a sine of amplitude 0.3, within the usual range of -1 to 1.
    if (c.bits == 32) {
      for (size_t i = 44; i + 3 < file.size(); i += 4) {
        const float f = 0.3f * std::sin(float(i) / 20);
        std::memcpy(&file[i], &f, 4);
      }
    }
    // Each round writes over the same two files, so the decoded rate also shows that the MP3 is
    // this round's and not the last one's.
    writeFile(rig.folder / "in.wav", file);
    ASSERT_TRUE(wavToMp3(encoder, rig.folder / "in.wav", rig.folder / "out.mp3"));
    if (!*QUILLO_MP3_DECODER) continue;  // no decoder on this system to check the file
    const Decoded d = decodeMp3(rig.folder / "out.mp3", rig.folder);
    ASSERT_TRUE(d.ok);
    // The rate follows the input file, although slot 2 of the encoder's arguments is "16" after
    // loading.
    EXPECT_EQ(d.rate, int(c.rate));
    // Padding of one frame must fit the tolerance: at 8 kHz a frame of 576 samples lasts 0.072 s,
    // just under 0.08 s.
    EXPECT_NEAR(double(d.samples.size()) / d.rate, 1.0, 0.08);
    EXPECT_GT(rms(d.samples), 500);
    EXPECT_TRUE(fileExists(rig.folder / "in.wav"));  // WavToMP3 leaves its input
  }
}

TEST_F(Mp3ExportTest, WhatTheEncoderCannotConvertIsReportedAsNotWritten) {
  encoder.load(rig.moduleFolder);
  // Three bytes are too few for a WAV header; the other input, missing.wav, does not exist at all.
  // Neither may leave an MP3 behind.
  writeFile(rig.folder / "short.wav", {1, 2, 3});
  EXPECT_FALSE(wavToMp3(encoder, rig.folder / "short.wav", rig.folder / "short.mp3"));
  EXPECT_FALSE(fileExists(rig.folder / "short.mp3"));
  EXPECT_FALSE(wavToMp3(encoder, rig.folder / "missing.wav", rig.folder / "missing.mp3"));
  EXPECT_FALSE(fileExists(rig.folder / "missing.mp3"));

  // An MP3 that cannot be made (its name is taken by a folder): no success,
  // no listed or leftover WAV file.
  std::filesystem::create_directory(rig.folder / "taken.mp3");
  // The encoder is loaded here, so a failed conversion removes the WAV, in contrast to a save
  // before loading, which keeps it.
  EXPECT_EQ(saveMp3(rig.access, history, encoder, rig.folder / "taken.mp3"), 0);
  dialog.answers = {rig.folder / "taken.mp3"};
  EXPECT_EQ(saveAsMp3(rig.access, history, encoder, dialog, "init"), "");
  EXPECT_FALSE(fileExists(rig.folder / "taken.mp3.wav"));
  EXPECT_EQ(history.count(), 0);
}

}  // namespace
}  // namespace quillo::testing
