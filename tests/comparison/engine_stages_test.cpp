// The comparison engine's stages on their own: raw reference files, the
// resampler, the warping path, goodness of pronunciation, the score
// mappings and the pronunciations.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>

#include "comparison_scores.h"
#include "engine_settings.h"
#include "goodness.h"
#include "pcm_file.h"
#include "phonetics/cmu_dictionary.h"
#include "phonetics/pronouncer.h"
#include "recordings_support.h"
#include "resampling.h"
#include "time_warping.h"

namespace asrapi {
namespace {

using quillo::testing::TempFolder;
using quillo::testing::writeFile;

// The settings file as a private profile: section and key names in any case,
// file names relative to the data folder unless full, and a number the file
// lacks left at 0.
TEST(EngineSettings, FilesFromTheDataFolderAndTheNumbersOfTheFile) {
  TempFolder folder;
  TempFolder elsewhere;
  // A full path in a second folder: a reader that put the data folder in front of every name would
  // fail on it.
  const std::string model = elsewhere / "model";
  const std::string text = "; the engine's settings\n[files]\nmodel = " + model +
                           "\nDictionary = words.dict\ndecoder_dictionary = decoder.dict\n"
                           "[alignment]\nband_frames = 25\nband_fraction = 0.25\n[Accuracy]\nfull = -6\n"
                           "[speed]\nzero = 0.9\n";
  writeFile(folder / kSettingsFileName, std::vector<uint8_t>(text.begin(), text.end()));
  const auto settings = readSettings(folder.text());
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->model, model);
  EXPECT_EQ(settings->dictionary, folder / "words.dict");
  EXPECT_EQ(settings->decoderDictionary, folder / "decoder.dict");
  EXPECT_EQ(settings->bandFrames, 25);
  EXPECT_DOUBLE_EQ(settings->bandFraction, 0.25);
  EXPECT_DOUBLE_EQ(settings->calibration.accuracyFull, -6);
  EXPECT_DOUBLE_EQ(settings->calibration.speedZero, 0.9);
  EXPECT_DOUBLE_EQ(settings->calibration.pitchFull, 0);
}

TEST(EngineSettings, AMissingFileOrFileNameStartsNothing) {
  TempFolder folder;
  EXPECT_FALSE(readSettings(folder.text()));
  // The [files] section lacks the dictionary, and one missing name is enough to refuse the
  // settings, whereas a missing number is not.
  const std::string text = "[files]\nmodel = model\ndecoder_dictionary = decoder.dict\n";
  writeFile(folder / kSettingsFileName, std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_FALSE(readSettings(folder.text()));
}

TEST(PcmFile, ReadsLittleEndianSamplesAndRefusesWhatIsNoWholeSample) {
  TempFolder folder;
  writeFile(folder / "two.pcm", {0x01, 0x02, 0xff, 0xff});
  writeFile(folder / "empty.pcm", {});
  writeFile(folder / "odd.pcm", {1, 2, 3});
  // The low byte comes first: 01 02 is 0x0201 = 513, and ff ff is -1, which also shows that the
  // samples are signed.
  EXPECT_EQ(readPcm16(folder / "two.pcm"), (std::vector<int16_t>{0x0201, -1}));
  // A file without samples is refused just like a missing one, so a caller never gets an empty
  // reference to compare with.
  EXPECT_FALSE(readPcm16(folder / "empty.pcm"));
  EXPECT_FALSE(readPcm16(folder / "odd.pcm"));
  EXPECT_FALSE(readPcm16(folder / "missing.pcm"));
}

int zeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
  int n = 0;
  // Counts the changes of sign within [from, to), with 0 taken as positive. Starting at from + 1
  // keeps s[i - 1] inside the range.
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

TEST(Resampling, DoublesTheRateKeepingLengthToneAndLevel) {
  std::vector<int16_t> tone(8000);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(10000 * std::sin(2 * std::numbers::pi * 440 * i / 8000.0));
  const std::vector<int16_t> up = resample(tone, 8000, 16000);
  ASSERT_EQ(up.size(), 16000u);
  // 440 Hz: 880 crossings a second, counted away from the edges; the filter delay is removed.
  EXPECT_NEAR(zeroCrossings(up, 4000, 12000), 440, 2);
  // Checks the phase, which the crossings cannot. Sample 8004 of the output should be about 6370;
  // a delay of a single output sample would shift it by roughly 1300, well outside the 600
  // allowed.
  EXPECT_NEAR(up[8000 + 4], 10000 * std::sin(2 * std::numbers::pi * 440 * (8000 + 4) / 16000.0), 600);
  EXPECT_TRUE(resample({}, 8000, 16000).empty());
  // A rate of 0 has no meaningful ratio and yields no samples.
  EXPECT_TRUE(resample(tone, 0, 16000).empty());
}

// Frames that differ in their first coefficient alone, so equal values are at distance 0 and the
// cheapest path can be worked out by hand.
std::vector<FeatureVector> ramp(const std::vector<float>& values) {
  std::vector<FeatureVector> frames;
  for (float v : values) {
    FeatureVector f{};
    f[0] = v;
    frames.push_back(f);
  }
  return frames;
}

TEST(TimeWarping, MatchesIdenticalUtterancesFrameByFrame) {
  const auto a = ramp({0, 1, 2, 3, 4, 5});
  // Walking the diagonal costs nothing, and six steps for six frames prove that no frame is
  // repeated along the way.
  const WarpPath path = warp(a, a, 2);
  ASSERT_EQ(path.steps.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(path.steps[i].reference, i);
    EXPECT_EQ(path.steps[i].take, i);
  }
  EXPECT_DOUBLE_EQ(path.meanDistance, 0.0);
}

TEST(TimeWarping, FollowsASlowerTakeFromEndToEnd) {
  const auto reference = ramp({0, 2, 4, 6, 8});
  const auto take = ramp({0, 0, 2, 2, 4, 4, 6, 6, 8, 8});
  // The band is 1 frame, yet the path must end at (4, 9). Around a plain i = j that corner would
  // lie 5 frames out, so the band has to allow for the different lengths.
  const WarpPath path = warp(reference, take, 1);
  ASSERT_FALSE(path.steps.empty());
  EXPECT_EQ(path.steps.front().reference, 0);
  EXPECT_EQ(path.steps.front().take, 0);
  EXPECT_EQ(path.steps.back().reference, 4);
  EXPECT_EQ(path.steps.back().take, 9);
  // Each reference value occurs twice in the take, so take frames 0 and 1 belong to reference 0,
  // and 8 and 9 to reference 4.
  for (const WarpStep& s : path.steps) EXPECT_EQ(s.reference, s.take / 2) << s.take;
  EXPECT_DOUBLE_EQ(path.meanDistance, 0.0);
  // Time runs forward in both utterances: either index may stand still for a step, but neither may
  // go back.
  for (size_t k = 1; k < path.steps.size(); ++k) {
    EXPECT_GE(path.steps[k].reference, path.steps[k - 1].reference);
    EXPECT_GE(path.steps[k].take, path.steps[k - 1].take);
  }
}

TEST(TimeWarping, AnEmptyUtteranceHasNoPath) {
  EXPECT_TRUE(warp({}, ramp({1}), 5).steps.empty());
  EXPECT_TRUE(warp(ramp({1}), {}, 5).steps.empty());
}

struct MappingCase {
  double q;
  int32_t score;
};

class CalibrationMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(CalibrationMapping, IsLinearBetweenFullAndZeroAndClamped) {
  // With full at 0.35 and zero at 0.75 a q of 0.45 gives (0.75 - 0.45) / 0.40 = 75. NaN must come
  // out as 0, as converting it to an integer is undefined.
  EXPECT_EQ(calibrated(GetParam().q, 0.35, 0.75), GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(Values, CalibrationMapping,
                         ::testing::Values(MappingCase{0.35, 100}, MappingCase{0.75, 0}, MappingCase{0.55, 50},
                                           MappingCase{0.1, 100}, MappingCase{2.0, 0}, MappingCase{0.45, 75},
                                           MappingCase{std::numeric_limits<double>::quiet_NaN(), 0}));

TEST(SpeedScore, IsFullAtEqualTempoAndFallsAlikeEitherWay) {
  Calibration c;
  // The scale is the natural logarithm of the tempo ratio, so 0.9 is where the score reaches 0 and
  // half of it, 0.45, is worth 50.
  c.speedZero = 0.9;
  EXPECT_EQ(speedScore(200, 200, c), 100);
  // Twice as fast and half as fast are equally far from the teacher on a logarithmic scale.
  EXPECT_EQ(speedScore(100, 200, c), speedScore(200, 100, c));
  // 100 * e^0.45 rounds to 157 frames, and ln(157 / 100) = 0.451 is half of 0.9 to within
  // rounding.
  EXPECT_EQ(speedScore(100, static_cast<int>(std::lround(100 * std::exp(0.45))), c), 50);
  EXPECT_GT(speedScore(100, 120, c), speedScore(100, 150, c));
  // ln 3 = 1.10 is beyond 0.9 and is clamped to 0.
  EXPECT_EQ(speedScore(100, 300, c), 0);
  // An utterance without frames has no tempo; it scores 0 before a logarithm of 0 can matter.
  EXPECT_EQ(speedScore(0, 100, c), 0);
}

// An utterance with one frame per pitch value. The frames themselves carry no spectrum, and a
// pitch of 0 marks a frame without a contour.
Utterance withPitch(const std::vector<float>& pitch) {
  Utterance u;
  u.frames.resize(pitch.size());
  u.relativePitch = pitch;
  return u;
}

// Pairs frame i with frame i at no distance, so a score computed over it depends on the utterances
// or on a mean distance set by the test.
WarpPath diagonal(int n) {
  WarpPath p;
  for (int i = 0; i < n; ++i) p.steps.push_back({i, i, 0.0f});
  return p;
}

TEST(PitchScore, ComparesTheContoursWhereBothHaveOne) {
  Calibration c;
  // In semitones: contours up to half a semitone apart score 100, and from three semitones on they
  // score 0.
  c.pitchFull = 0.5;
  c.pitchZero = 3.0;
  const Utterance reference = withPitch({1.0f, 1.2f, 0.9f, 1.1f});
  EXPECT_EQ(pitchScore(diagonal(4), reference, reference, c), 100);
  // An octave slip of the tracker is not held against the learner.
  EXPECT_EQ(pitchScore(diagonal(4), reference, withPitch({2.0f, 1.2f, 0.9f, 0.55f}), c), 100);
  // Frames without a contour are left out; none left is no agreement.
  EXPECT_EQ(pitchScore(diagonal(4), reference, withPitch({0, 1.2f, 0, 1.1f}), c), 100);
  EXPECT_EQ(pitchScore(diagonal(4), reference, withPitch({0, 0, 0, 0}), c), 0);
  // Two semitones apart everywhere: 100 - 1.5 / 2.5 * 100.
  const float twoUp = std::pow(2.0f, 2.0f / 12.0f);
  EXPECT_EQ(pitchScore(diagonal(4), reference,
                       withPitch({1.0f / twoUp, 1.2f / twoUp, 0.9f / twoUp, 1.1f / twoUp}), c), 40);
}

TEST(WordResults, AlignedWordsKeepTheirFramesAndScoreByTheirGoodness) {
  Calibration c;
  // Goodness is negative and better near 0, so full lies above zero here, the reverse of the
  // distance scales. -15 is halfway between -25 and -5 and gives 50; -40 is clamped to 0.
  c.wordFull = -5;
  c.wordZero = -25;
  // A segment is its first frame, its last frame (inclusive), a score and whether it is speech.
  // The scores are 0 because the goodness is passed separately.
  const std::vector<Segment> words = {{3, 9, 0, true}, {12, 20, 0, true}, {21, 30, 0, true}};
  const auto results = alignedWordResults(words, {-5.0, -15.0, -40.0}, c);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].score, 100);
  EXPECT_EQ(results[1].score, 50);
  EXPECT_EQ(results[2].score, 0);
  EXPECT_EQ(results[1].firstFrame, 12);
  EXPECT_EQ(results[1].lastFrame, 20);
}

TEST(WordResults, WordsTheTakeCouldNotHoldAreCarriedThroughThePathAndScoreZero) {
  Utterance reference = withPitch(std::vector<float>(4, 1.0f));
  reference.firstFrame = 10;  // speech starts at frame 10 of the whole reference
  Utterance take = withPitch(std::vector<float>(6, 1.0f));
  take.firstFrame = 3;
  WarpPath path;
  // The steps count from the start of speech on both sides, while the words count frames of the
  // whole recording.
  path.steps = {{0, 0, 0.0f}, {1, 1, 0.0f}, {1, 2, 0.0f}, {2, 3, 1.0f}, {3, 4, 1.0f}, {3, 5, 0.5f}};
  // Word 10..11 less the reference's 10 is 0..1. The steps with those references cover take frames
  // 0..2, and adding the take's 3 gives 3..5. Word 12..13 likewise becomes 2..3, then 3..5, then
  // 6..8.
  const auto words = warpedWordResults({{10, 11, 0, true}, {12, 13, 0, true}, {2, 5, 0, true}}, path, reference, take);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].score, 0);
  EXPECT_EQ(words[0].firstFrame, 3);
  EXPECT_EQ(words[0].lastFrame, 5);
  EXPECT_EQ(words[1].firstFrame, 6);
  EXPECT_EQ(words[1].lastFrame, 8);
  // A word before the speech gets the first step.
  EXPECT_EQ(words[2].firstFrame, 3);
  EXPECT_EQ(words[2].lastFrame, 3);
}

TEST(Goodness, TheLoopsScoreIsSpreadEvenlyOverEachSegment) {
  const auto scores = frameScores({{0, 1, -10, false}, {2, 5, -40, true}}, 8);
  // -10 over the 2 frames 0..1 is -5 each, and -40 over the 4 frames 2..5 is -10 each. No segment
  // covers frames 6 and 7, which stay 0.
  EXPECT_EQ(scores, (std::vector<double>{-5, -5, -10, -10, -10, -10, 0, 0}));
}

TEST(Goodness, IsTheAlignmentsScoreLessTheLoopsPerSpeechFrame) {
  // Loop: silence 0..3, speech 4..13, silence 14..17.
  const std::vector<Segment> loop = {{0, 3, -40, false}, {4, 8, -50, true}, {9, 13, -50, true}, {14, 17, -40, false}};
  // The words fit as well as the loop's phones over the same frames.
  const std::vector<Segment> fitting = {{0, 3, -40, false}, {4, 8, -50, true}, {9, 13, -50, true}, {14, 17, -40, false}};
  const Goodness same = goodness(fitting, loop);
  EXPECT_DOUBLE_EQ(same.sentence, 0.0);
  EXPECT_EQ(same.words, (std::vector<double>{0.0, 0.0}));
  // The second word fits worse by 6 per frame.
  const std::vector<Segment> worse = {{0, 3, -40, false}, {4, 8, -50, true}, {9, 13, -80, true}, {14, 17, -40, false}};
  const Goodness g = goodness(worse, loop);
  // The second word scores -80 against the loop's -50. The loss of 30 is shared by the 10 speech
  // frames for the sentence, but by the word's own 5 frames for the word, hence -3 and -6.
  EXPECT_DOUBLE_EQ(g.sentence, -30.0 / 10);
  EXPECT_EQ(g.words, (std::vector<double>{0.0, -6.0}));
}

TEST(Goodness, SilenceTheAlignmentPutOverSpeechCountsAgainstTheSentence) {
  const std::vector<Segment> loop = {{0, 9, -100, true}, {10, 19, -100, true}};
  // A word that did not fit squeezed into frames 0..4, silence soaking up
  // the rest: the word itself looks fine, the sentence does not.
  const std::vector<Segment> soaked = {{0, 4, -50, true}, {5, 19, -450, false}};
  const Goodness g = goodness(soaked, loop);
  // The loop scores -10 a frame, so its share of frames 0..4 is -50, exactly what the word has.
  EXPECT_DOUBLE_EQ(g.words[0], 0.0);
  // Over all 20 frames the alignment totals -500 against the loop's -200, or -15 a frame. The
  // speech frames are the loop's, so calling them silence in the alignment does not take them out
  // of the sum.
  EXPECT_DOUBLE_EQ(g.sentence, (-500.0 + 200.0) / 20);
}

TEST(SpectralScore, OnlyANearlyIdenticalTakeScores) {
  Calibration c;
  c.spectralFull = 0.35;
  // The scale is just 0.10 wide: 0.40 lies in its middle and gives 50, and from 0.45 on nothing is
  // left.
  c.spectralZero = 0.45;
  WarpPath path = diagonal(2);
  path.meanDistance = 0.30;
  EXPECT_EQ(spectralScore(path, c), 100);
  path.meanDistance = 0.40;
  EXPECT_EQ(spectralScore(path, c), 50);
  path.meanDistance = 0.55;  // as close as a real learner comes to a teacher
  EXPECT_EQ(spectralScore(path, c), 0);
  // A path without steps measured nothing, so it must not pass for a perfect match.
  EXPECT_EQ(spectralScore(WarpPath{}, c), 0);
}

TEST(Gate, PitchAndSpeedCountInFullOnlyForATakeThatHoldsTheSentence) {
  Calibration c;
  c.gateAccuracy = 50;
  EXPECT_EQ(gated(80, 100, c), 80);
  EXPECT_EQ(gated(80, 50, c), 80);
  // Below the gate the score shrinks in proportion: 80 * 25 / 50 = 40. At the gate and above, the
  // factor stays at 1.
  EXPECT_EQ(gated(80, 25, c), 40);
  EXPECT_EQ(gated(80, 0, c), 0);
  // Has to be handled apart, since the proportion would otherwise divide by 0.
  c.gateAccuracy = 0;  // no gate
  EXPECT_EQ(gated(80, 0, c), 80);
}

TEST(SpeedScore, ComparesTheSpansOfTheAlignedWordsPausesIncluded) {
  EXPECT_EQ(wordSpanFrames({}), 0);
  EXPECT_EQ(wordSpanFrames({{12, 20, 0, true}}), 9);
  // From the first word's first frame to the last word's last one, both included: 59 - 12 + 1 =
  // 48, with the pause in frames 21..39 counted.
  EXPECT_EQ(wordSpanFrames({{12, 20, 0, true}, {40, 59, 0, true}}), 48);
  Calibration c;
  c.speedZero = 0.9;
  // Leading and trailing silence does not count: the same words in the same time score 100.
  EXPECT_EQ(speedScore(wordSpanFrames({{50, 60, 0, true}, {61, 99, 0, true}}),
                       wordSpanFrames({{5, 20, 0, true}, {21, 54, 0, true}}), c), 100);
}

TEST(Pronunciations, GivenThenDictionaryThenLetterToSound) {
  TempFolder folder;
  const std::string dict = folder / "small.dict";
  std::ofstream(dict) << "hello HH AH L OW\nhello(2) HH EH L OW\nread R IY D\n";
  const quillo::phonetics::CmuDictionary dictionary(dict);
  ASSERT_TRUE(dictionary.loaded());
  // Lookup ignores case and returns the first entry; the alternative marked (2) cannot be asked
  // for as a word of its own.
  EXPECT_EQ(dictionary.phones("HELLO"), "HH AH L OW");
  EXPECT_EQ(dictionary.phones("hello(2)"), "");
  const quillo::phonetics::Pronouncer pronouncer(dictionary);
  // A given pronunciation wins over the dictionary's R IY D and is tidied first: upper case,
  // single spaces and no stress digit.
  EXPECT_EQ(pronouncer.phones("read", " r  eh1 d "), "R EH D");
  EXPECT_EQ(pronouncer.phones("Read", ""), "R IY D");
  // "zog" is not in the small dictionary, so its phones come from the letter-to-sound rules.
  EXPECT_EQ(pronouncer.phones("zog", ""), "Z AA G");
}

}  // namespace
}  // namespace asrapi
