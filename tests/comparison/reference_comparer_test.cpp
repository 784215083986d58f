// The reference comparer against a test double of the engine: reference
// paths and their preparation, the take as the engine receives it, the two
// engine calls and the results, and calls out of order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "comparer_platform.h"
#include "fake_asr_engine.h"
#include "platform/files/files.h"
#include "platform/shell/shell.h"
#include "tests/support/environment.h"
#include "tests/support/local_http_server.h"
#include "recordings/recordings.h"
#include "recordings_support.h"
#include "scoring/comparison/reference_comparer.h"

// The trace goes to standard error, where the tests read it.
static const bool traceToStderr = (quillo::testing::setEnvironment("QUILLO_TRACE", "stderr"), true);

namespace quillo::testing {
namespace {

using scoring::ReferenceComparer;

// Tight limits keep the failing downloads short. The body limit of 1 << 20 bytes is half of what
// /big.wav serves in the trace test, so raising it to 2 << 20 would let that case through.
platform::HttpOptions quickHttp() {
  platform::HttpOptions o;
  o.connectTimeout = std::chrono::milliseconds(2000);
  o.totalTimeout = std::chrono::milliseconds(2000);
  o.maxBodyBytes = 1 << 20;
  o.lowSpeedBytesPerSecond = 1000;
  o.lowSpeedTime = std::chrono::seconds(1);
  return o;
}

// Drops the 44-byte WAV header and leaves the samples. The input must hold at least 44 bytes, or
// the range would start past its end.
std::vector<uint8_t> tail(const std::vector<uint8_t>& bytes) { return {bytes.begin() + 44, bytes.end()}; }

struct ComparerTest : ::testing::Test {
  static void SetUpTestSuite() {
    // Both spellings are set because HTTP clients differ in which one they read; without them a
    // proxy configured on the machine could receive the requests meant for the local server.
    setEnvironment("NO_PROXY", "127.0.0.1");
    setEnvironment("no_proxy", "127.0.0.1");
  }

  // Runs after the members are built, so the comparer already exists. That works because the
  // table's functions look up instance() on each call and so reach the new fake.
  ComparerTest() { FakeAsrEngine::reset(); }

  FakeAsrEngine& engine() { return FakeAsrEngine::instance(); }
  std::unique_ptr<ReferenceComparer> makeComparer() {
    return std::make_unique<ReferenceComparer>(rig.take, rig.moduleFolder, recordings, FakeAsrEngine::table());
  }
  // A started comparer with a 16-bit reference in the module folder and a 16 kHz take.
  void start() {
    // Has to come first: CMPInput and CMPDoASR fail on a comparer that was not started.
    ASSERT_TRUE(comparer->CMPInit());
    writeFile(rig.folder / "teacher.wav", teacherWav);
    rig.recordSamples(std::vector<int16_t>(1000, 5));
  }

  const std::vector<uint8_t> teacherWav = wavBytes(8000, 16, 1, 600);
  TakeRig rig;
  recordings::Recordings recordings{rig.access, platform::makeSaveDialog(), quickHttp()};
  // Declared last because makeComparer() uses rig and recordings, which must already be built.
  // Destruction runs in reverse, so the comparer also goes before the objects it was given.
  std::unique_ptr<ReferenceComparer> comparer = makeComparer();
};

// ComparerTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ReferencePathTest : public ComparerTest, public ::testing::WithParamInterface<PlatformPathCase> {};

// The same WAV bytes are written under several names, so a difference in what the engine reads
// comes from the path rules and not from the contents.
TEST_P(ReferencePathTest, TheEngineReadsTheReferenceAsTheRulesPlaceIt) {
  const PathCase& c = GetParam().path;
  LocalHttpServer server{{{"/teacher.wav", {200, teacherWav}}, {"/gone.wav", {404, {}}}}};
  start();
  writeFile(rig.folder / "teacher.WAV", teacherWav);
  writeFile(rig.folder / "teacher.pcm", teacherWav);
  if (!GetParam().localFile.empty()) writeFile(rig.folder / GetParam().localFile, teacherWav);
  const std::string fullPath = rig.folder / "full.pcm";
  writeFile(fullPath, teacherWav);
  // Fills in the placeholders, which are known only at run time. Each key is replaced once, in the
  // order listed, so "{module}{server}/gone.wav" becomes the module folder followed directly by
  // the server's URL and "/gone.wav".
  const auto expand = [&](std::string s) {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{module}", rig.moduleFolder},
                                     {"{server}", server.url("")},
                                     {"{temp}", comparer->tempPcmPath()},
                                     {"{full}", fullPath}}) {
      if (const size_t at = s.find(key); at != std::string::npos) s.replace(at, key.size(), value);
    }
    return s;
  };

  EXPECT_EQ(comparer->CMPInput("a(x)", expand(c.ref)), c.inputResult);
  // Checked for refused references too: the path is worked out and kept even when CMPInput returns
  // false.
  EXPECT_EQ(comparer->referencePath(), expand(c.engineSees));
  if (!c.inputResult) {
    EXPECT_FALSE(comparer->CMPDoASR());
    return;
  }
  ASSERT_TRUE(comparer->CMPDoASR());
  EXPECT_EQ(engine().referencePath, expand(c.engineSees));
  // A .wav reference reaches the engine as bare samples in the temporary file. A .pcm one is
  // handed over as it is, so here the engine sees the 44 header bytes as well.
  EXPECT_EQ(engine().referenceBytes, c.headerStripped ? tail(teacherWav) : teacherWav);
}

// Generic so that both instantiations below can share it. GoogleTest accepts only letters, digits
// and underscores in these names, and they must be unique within an instantiation.
const auto caseName = [](const auto& info) { return std::string(info.param.path.name); };

INSTANTIATE_TEST_SUITE_P(
    Rules, ReferencePathTest,
    ::testing::Values(
        PlatformPathCase{{"ModuleFolderWav", "teacher.wav", true, "{temp}", true}, ""},
        PlatformPathCase{{"UpperCaseWav", "teacher.WAV", true, "{temp}", true}, ""},
        PlatformPathCase{{"PcmUnchanged", "teacher.pcm", true, "{module}teacher.pcm", false}, ""},
        PlatformPathCase{{"FullPath", "{full}", true, "{full}", false}, ""},
        PlatformPathCase{{"DownloadedIntoWavCmp1", "{server}/teacher.wav", true, "{temp}", true}, ""},
        PlatformPathCase{{"FailedDownloadIsAFileName", "{server}/gone.wav", false, "{module}{server}/gone.wav", false},
                         ""},
        PlatformPathCase{{"CapitalSchemeIsAFileName", "HTTP://127.0.0.1:1/teacher.wav", false,
                          "{module}HTTP://127.0.0.1:1/teacher.wav", false},
                         ""}),
    caseName);
// The prefix differs from the one above, which keeps the two groups of test names apart.
INSTANTIATE_TEST_SUITE_P(PlatformRules, ReferencePathTest, ::testing::ValuesIn(platformPathCases()), caseName);

TEST_F(ComparerTest, ADownloadLandsInWavCmp1AndAFailedOneLeavesItEmpty) {
  LocalHttpServer server{{{"/teacher.wav", {200, teacherWav}}, {"/gone.wav", {404, {}}}}};
  start();
  const std::string target = rig.folder / "wav_cmp1.wav";
  ASSERT_TRUE(comparer->CMPInput("a(x)", server.url("/teacher.wav")));
  EXPECT_EQ(readFile(target), teacherWav);
  EXPECT_EQ(recordings.downloads().buffer(), teacherWav);

  // The previous download succeeded, so an empty file here shows that the old teacher recording
  // does not survive a failed one.
  EXPECT_FALSE(comparer->CMPInput("a(x)", server.url("/gone.wav")));
  EXPECT_TRUE(readFile(target).empty());
  // A local reference empties the download buffer and wav_cmp1.wav too.
  writeFile(target, teacherWav);
  // The failed download had already emptied the file, so it was filled again to show that this
  // call is what clears it.
  ASSERT_TRUE(comparer->CMPInput("a(x)", "teacher.wav"));
  EXPECT_TRUE(readFile(target).empty());
  EXPECT_TRUE(recordings.downloads().buffer().empty());
}

struct BadReference {
  const char* name;
  std::vector<uint8_t> bytes;  // empty: no file at all
};

class BadReferenceTest : public ComparerTest, public ::testing::WithParamInterface<BadReference> {};

TEST_P(BadReferenceTest, NeitherInputNorComparisonSucceedsAndTheEngineIsNotAsked) {
  start();
  // A complete comparison first, with two words and an accuracy of 81, so that the checks below
  // can tell state that was kept from state that was never set.
  ASSERT_TRUE(comparer->CMPInput("a(x) b(y)", "teacher.wav"));
  ASSERT_TRUE(comparer->CMPDoASR());
  const size_t callsBefore = engine().calls.size();
  if (!GetParam().bytes.empty()) writeFile(rig.folder / "bad.wav", GetParam().bytes);

  EXPECT_FALSE(comparer->CMPInput("c(z)", "bad.wav"));
  // The text is emptied by the refused input although the word table is not.
  EXPECT_EQ(comparer->CMPGetCorrectStr(), "");
  EXPECT_EQ(comparer->CMPGetWordCount(), 2);  // the previous sentence's words stay
  EXPECT_FALSE(comparer->CMPDoASR());
  // Neither the refused input nor the comparison after it may add an entry to the fake's log.
  EXPECT_EQ(engine().calls.size(), callsBefore);
  EXPECT_EQ(comparer->CMPGetAccuracyScore(), 81);  // the comparison did not start
}

// The 8-bit and 32-bit files lie on either side of the accepted 16 bits, and the 20-byte file is
// too short to hold the 44-byte header.
INSTANTIATE_TEST_SUITE_P(Files, BadReferenceTest,
                         ::testing::Values(BadReference{"Missing", {}},
                                           BadReference{"HeaderOnly", wavBytes(8000, 16, 1, 0)},
                                           BadReference{"ShorterThanAHeader", std::vector<uint8_t>(20, 1)},
                                           BadReference{"EightBit", wavBytes(8000, 8, 1, 600)},
                                           BadReference{"ThirtyTwoBit", wavBytes(8000, 32, 1, 600)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TracedReference {
  const char* name;
  std::string ref;    // "{server}" stands for the test server's address
  std::string cause;  // what follows "reference: " in the one trace line; "{module}", "{server}" replaced
};

// Every reason a reference cannot be compared reaches the trace as one line,
// and the control keeps it for its container.
TEST_F(ComparerTest, EveryBadReferenceIsTracedInOneLineWithItsCause) {
  // The page is longer than a WAV header, so it has to be refused for its content and not for its
  // size.
  const std::vector<uint8_t> html = [] {
    const std::string page =
        "<!DOCTYPE html><html><body>Not here, but still 200 and long enough</body></html>";
    return std::vector<uint8_t>(page.begin(), page.end());
  }();
  // One path for each way a download can go wrong. /loop.wav redirects to itself, and /big.wav
  // serves 2 << 20 bytes against the 1 << 20 that quickHttp() allows.
  LocalHttpServer server{{{"/gone.wav", {404, {}}},
                          {"/broken.wav", {500, {}}},
                          {"/loop.wav", {302, {}, -1, 0, "/loop.wav"}},
                          {"/page.wav", {200, html}},
                          {"/header.wav", {200, wavBytes(8000, 16, 1, 0)}},
                          {"/big.wav", {200, std::vector<uint8_t>(2 << 20, 0)}},
                          {"/cut.wav", {200, teacherWav, 5000}},
                          {"/reset.wav", {200, teacherWav, -1, 0, "", 0, 100}},
                          {"/trickle.wav", {200, teacherWav, -1, 0, "", 300}},
                          {"/fine.wav", {200, teacherWav}}}};
  start();
  writeFile(rig.folder / "eight.wav", wavBytes(8000, 8, 1, 600));
  writeFile(rig.folder / "wide.wav", wavBytes(16000, 16, 1, 600));
  writeFile(rig.folder / "cd.wav", wavBytes(44100, 16, 2, 600));
  // Nothing listens on this port, so the connection itself is refused and no HTTP status ever
  // arrives.
  const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/teacher.wav";
  const HttpFailureTexts http = httpFailureTexts();
  // Where the transfer fails, the cause names the URL. Where it succeeds but the content is
  // unusable, as with the HTML page, the cause names wav_cmp1.wav, the file the body was stored
  // in.
  const TracedReference cases[] = {
      {"NotFound", "{server}/gone.wav", "cannot download {server}/gone.wav: HTTP status 404"},
      {"ServerError", "{server}/broken.wav", "cannot download {server}/broken.wav: HTTP status 500"},
      {"RedirectLoop", "{server}/loop.wav", "cannot download {server}/loop.wav: " + http.redirectLoop},
      {"HtmlBody", "{server}/page.wav", "{module}wav_cmp1.wav is not a RIFF WAVE file"},
      {"HeaderOnlyBody", "{server}/header.wav", "{module}wav_cmp1.wav has no samples: 44 bytes"},
      {"Oversized", "{server}/big.wav", "cannot download {server}/big.wav: " + http.oversized},
      {"CutShort", "{server}/cut.wav", "cannot download {server}/cut.wav: " + http.cutShort},
      {"ResetMidBody", "{server}/reset.wav", "cannot download {server}/reset.wav: " + http.reset},
      {"Trickle", "{server}/trickle.wav", "cannot download {server}/trickle.wav: " + http.trickle},
      {"Refused", refused, "cannot download " + refused + ": " + http.refused},
      {"MissingFile", "missing.wav", "cannot open {module}missing.wav: No such file or directory"},
      {"EightBit", "eight.wav",
       "{module}eight.wav is 8000 Hz, 1 channel, 8 bits, format tag 1; the comparison takes 8000 Hz mono 16-bit PCM"},
      {"SixteenKilohertz", "wide.wav",
       "{module}wide.wav is 16000 Hz, 1 channel, 16 bits, format tag 1; the comparison takes 8000 Hz mono 16-bit PCM"},
      {"CdStereo", "cd.wav",
       "{module}cd.wav is 44100 Hz, 2 channels, 16 bits, format tag 1; the comparison takes 8000 Hz mono 16-bit PCM"},
  };
  const auto expand = [&](std::string s) {
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"{module}", rig.moduleFolder}, {"{server}", server.url("")}}) {
      // Replaces all occurrences, since a cause may repeat a placeholder. The search restarts from
      // the beginning each time, so a value containing its own key would never let the loop end.
      for (size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, key.size(), value);
    }
    return s;
  };
  for (const TracedReference& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(comparer->CMPInput("a(x)", expand(c.ref)));
    const std::string traced = ::testing::internal::GetCapturedStderr();
    const std::string cause = expand(c.cause);
    // rfind with position 0 tests for a prefix, so further detail may follow the cause on the same
    // line.
    EXPECT_EQ(traced.rfind("reference: " + cause, 0), 0u) << traced;
    // Counting line ends over all captured output also catches a second message from elsewhere in
    // the call.
    EXPECT_EQ(std::count(traced.begin(), traced.end(), '\n'), 1) << traced;
    // The fault carries the same cause as the trace, but without the "reference: " in front.
    EXPECT_EQ(comparer->fault().rfind(cause, 0), 0u) << comparer->fault();
    EXPECT_FALSE(comparer->CMPDoASR());
  }
  // A good reference clears the fault.
  ASSERT_TRUE(comparer->CMPInput("a(x)", server.url("/fine.wav")));
  EXPECT_EQ(comparer->fault(), "");

  // The download cannot be kept in the module folder: a folder stands where wav_cmp1.wav goes.
  std::filesystem::remove(rig.folder / "wav_cmp1.wav");
  // The file from the last download had to be removed first, because create_directory does not
  // replace an existing file.
  std::filesystem::create_directory(rig.folder / "wav_cmp1.wav");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(comparer->CMPInput("a(x)", server.url("/fine.wav")));
  // Compared whole, unlike the cases above: the line names both the URL and the path that could
  // not be written.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "reference: cannot download " + server.url("/fine.wav") + ": " +
                                                          rig.moduleFolder + "wav_cmp1.wav is not a regular file\n");
}

struct DecimationCase {
  uint32_t rate;
  size_t takeSamples;
  size_t engineSamples;
  bool halved;
};

class DecimationTest : public ComparerTest, public ::testing::WithParamInterface<DecimationCase> {};

// Sample i holds the value i, so a received value tells which source sample it came from: with
// halving, engine sample 3 must be 6.
TEST_P(DecimationTest, TheTakeReachesTheEngineAt8000Hz) {
  const DecimationCase& c = GetParam();
  start();
  std::vector<int16_t> take(c.takeSamples);
  for (size_t i = 0; i < take.size(); ++i) take[i] = static_cast<int16_t>(i);
  rig.recordSamples(take);
  // Relabels the take after recording it, so the same numbered samples can be tried at several
  // rates.
  rig.take.header().setFormat(c.rate, 16);
  ASSERT_TRUE(comparer->CMPInput("a(x)", "teacher.wav"));
  ASSERT_TRUE(comparer->CMPDoASR());
  // Must stop the test on a mismatch, because the loop below indexes the engine's samples up to
  // this count.
  ASSERT_EQ(engine().samples.size(), c.engineSamples);
  EXPECT_EQ(engine().bytes, static_cast<int32_t>(2 * c.engineSamples));
  for (size_t i = 0; i < c.engineSamples; ++i) {
    ASSERT_EQ(engine().samples[i], static_cast<int16_t>(c.halved ? 2 * i : i)) << i;
  }
  // Halving must not shorten the take itself, which still has its full count afterwards.
  EXPECT_EQ(rig.take.waveCount(), static_cast<int32_t>(c.takeSamples));
}

// 11025 Hz is halved just like 16000 Hz, although that does not give 8000 Hz; 8000 Hz passes
// through unchanged. With 1001 samples the kept indexes run 0, 2, ... 1000, which makes 501, so an
// odd count rounds up.
INSTANTIATE_TEST_SUITE_P(Rates, DecimationTest,
                         ::testing::Values(DecimationCase{16000, 1000, 500, true},
                                           DecimationCase{8000, 1000, 1000, false},
                                           DecimationCase{11025, 1000, 500, true},
                                           DecimationCase{16000, 1001, 501, true}));

TEST_F(ComparerTest, WithoutATakeThereIsNothingToCompare) {
  start();
  ASSERT_TRUE(comparer->CMPInput("a(x)", "teacher.wav"));
  const std::vector<int16_t> samples = samplesOf(rig.take);
  setTake(rig.take, 16000, samples, 22);
  EXPECT_FALSE(comparer->CMPDoASR());
  setTake(rig.take, 16000, samples, std::nullopt);
  EXPECT_FALSE(comparer->CMPDoASR());
  // -1 is the fake's starting value, so neither attempt got as far as handing over a sentence.
  EXPECT_EQ(engine().wordCount, -1);
}

TEST_F(ComparerTest, AComparisonPassesTheSentenceAndKeepsEveryScore) {
  start();
  engine().wordScores = {55, 66, 77};
  // The sentence mixes the awkward spacings: leading blanks and the line break between items are
  // skipped, the blank before a bracket stays part of its word, and items may follow each other
  // directly.
  ASSERT_TRUE(comparer->CMPInput("  hello(HH AH L OW)\nmy (M AY)world()", "teacher.wav"));
  EXPECT_EQ(comparer->CMPGetWordCount(), 3);  // before any comparison
  // Each word is followed by one space, so "my " with its own blank gives two in a row and the
  // text ends in a space.
  EXPECT_EQ(comparer->CMPGetCorrectStr(), "hello my  world ");
  ASSERT_TRUE(comparer->CMPDoASR());

  EXPECT_EQ(engine().wordCount, 3);
  EXPECT_EQ(engine().words, (std::vector<std::string>{"hello", "my ", "world"}));
  // Empty brackets reach the engine as a null pronunciation, not as an empty string.
  EXPECT_EQ(engine().prons, (std::vector<std::string>{"HH AH L OW", "M AY", "<null>"}));
  EXPECT_TRUE(engine().secondCallHadNulls);
  EXPECT_TRUE(engine().secondCallRecordsZeroed);
  EXPECT_EQ(comparer->CMPGetAccuracyScore(), 81);
  EXPECT_EQ(comparer->CMPGetPitchScore(), 62);
  EXPECT_EQ(comparer->CMPGetSpeedScore(), 93);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(comparer->CMPGetWordScore(i), 55 + 11 * i);
  // Indexes outside the sentence give 0: 3 is just past the last word, -1 lies before the first,
  // and 256 is just past the largest sentence accepted.
  EXPECT_EQ(comparer->CMPGetWordScore(3), 0);
  EXPECT_EQ(comparer->CMPGetWordScore(-1), 0);
  EXPECT_EQ(comparer->CMPGetWordScore(256), 0);
  EXPECT_EQ(engine().dataFolder, rig.moduleFolder + "English_8k");
}

TEST_F(ComparerTest, AWordNumberMismatchFailsWithTheScoresZeroAndKeepsTheWordScores) {
  start();
  engine().wordScores = {40, 41};
  ASSERT_TRUE(comparer->CMPInput("a(x) b(y)", "teacher.wav"));
  ASSERT_TRUE(comparer->CMPDoASR());
  // The engine now reports one word for a sentence of two. The comparison before this left 40 and
  // 41 behind, which makes it visible that the word scores are not cleared.
  engine().wordNumber = 1;
  const size_t callsBefore = engine().calls.size();
  EXPECT_FALSE(comparer->CMPDoASR());
  EXPECT_EQ(engine().calls.size(), callsBefore + 1);  // no second call
  EXPECT_EQ(comparer->CMPGetAccuracyScore(), 0);
  EXPECT_EQ(comparer->CMPGetPitchScore(), 0);
  EXPECT_EQ(comparer->CMPGetSpeedScore(), 0);
  EXPECT_EQ(comparer->CMPGetWordScore(0), 40);
  EXPECT_EQ(comparer->CMPGetWordScore(1), 41);
}

// The second call returns false, but the unchanged log shows that it neither restarts nor disturbs
// the running engine.
TEST_F(ComparerTest, TheEngineStartsOnceAndASecondInitDoesNotCallIt) {
  ASSERT_TRUE(comparer->CMPInit());
  const std::vector<std::string> started{"Asr_SetSystemDir", "Asr_SysInit", "Asr_LineInit"};
  EXPECT_EQ(engine().calls, started);
  EXPECT_FALSE(comparer->CMPInit());
  EXPECT_EQ(engine().calls, started);
}

TEST_F(ComparerTest, AFailedStartCountsAsInitialisedButLeavesNothingToCompareWith) {
  // A nonzero result from Asr_SysInit counts as failure, so Asr_LineInit is not reached and there
  // is no line to give back later.
  engine().sysInitResult = 1;
  EXPECT_TRUE(comparer->CMPInit());
  EXPECT_EQ(engine().calls, (std::vector<std::string>{"Asr_SetSystemDir", "Asr_SysInit"}));
  EXPECT_FALSE(comparer->CMPInit());
  writeFile(rig.folder / "teacher.wav", teacherWav);
  EXPECT_FALSE(comparer->CMPInput("a(x)", "teacher.wav"));
  rig.recordSamples(std::vector<int16_t>(1000, 5));
  EXPECT_FALSE(comparer->CMPDoASR());
  comparer->CMPRelease();
  EXPECT_EQ(engine().calls.size(), 2u);  // nothing started, nothing released
}

TEST_F(ComparerTest, CallsBeforeInitAndAfterReleaseFailQuietly) {
  writeFile(rig.folder / "teacher.wav", teacherWav);
  rig.recordSamples(std::vector<int16_t>(1000, 5));
  EXPECT_FALSE(comparer->CMPInput("a(x)", "teacher.wav"));
  EXPECT_FALSE(comparer->CMPDoASR());
  EXPECT_EQ(comparer->CMPGetWordCount(), 0);
  EXPECT_EQ(comparer->CMPGetCorrectStr(), "");
  // The calls above are refused before the engine is involved, even though a valid reference file
  // and a take are in place.
  EXPECT_TRUE(engine().calls.empty());

  ASSERT_TRUE(comparer->CMPInit());
  ASSERT_TRUE(comparer->CMPInput("a(x)", "teacher.wav"));
  comparer->CMPRelease();
  EXPECT_EQ(engine().calls.back(), "Asr_SysRelease");
  EXPECT_FALSE(comparer->CMPInput("a(x)", "teacher.wav"));
  EXPECT_FALSE(comparer->CMPDoASR());
  EXPECT_FALSE(comparer->CMPInit());  // released for good
  comparer->CMPRelease();
  // CMPRelease ran twice, yet the engine is released once.
  EXPECT_EQ(std::count(engine().calls.begin(), engine().calls.end(), "Asr_SysRelease"), 1);
}

TEST_F(ComparerTest, ReleaseClearsTheTakeHistory) {
  start();
  ASSERT_TRUE(recordings.SaveThisWave());
  // The name is fetched before the release, since the history that holds it is empty afterwards.
  const std::string saved = recordings.GetWavName(0);
  ASSERT_TRUE(fileExists(saved));
  comparer->CMPRelease();
  EXPECT_FALSE(fileExists(saved));
  EXPECT_EQ(recordings.GetSavedWavNumber(), 0);
}

struct LimitCase {
  const char* name;
  int items;
  int wordLength;
  bool accepted;
};

class SentenceLimitTest : public ComparerTest, public ::testing::WithParamInterface<LimitCase> {};

// The one-word sentence set first shows what a refusal leaves behind: the word count stays 1 and
// the text is empty. No part of the oversized sentence is taken over.
TEST_P(SentenceLimitTest, SentencesBeyondTheTablesOrTheTextAreRefusedWhole) {
  const LimitCase& c = GetParam();
  start();
  ASSERT_TRUE(comparer->CMPInput("old(x)", "teacher.wav"));
  std::string sen;
  // Each item adds its word and one space to the text, so its length is items * (wordLength + 1);
  // the "(W)" part does not count.
  for (int i = 0; i < c.items; ++i) sen += std::string(static_cast<size_t>(c.wordLength), 'w') + "(W) ";
  EXPECT_EQ(comparer->CMPInput(sen, "teacher.wav"), c.accepted);
  EXPECT_EQ(comparer->CMPGetWordCount(), c.accepted ? c.items : 1);
  EXPECT_EQ(comparer->CMPGetCorrectStr().size(), c.accepted ? static_cast<size_t>(c.items * (c.wordLength + 1)) : 0u);
  // After a refusal the comparison must fail too, and not quietly run on the old sentence.
  ASSERT_TRUE(comparer->CMPDoASR() == c.accepted);
  if (c.accepted) {
    EXPECT_EQ(engine().wordCount, c.items);
  }
}

// Each limit is tried on both sides. 256 items pass and 257 fail, though the latter need just 257
// * 2 = 514 characters. For the text, 11 * 93 = 1023 passes and 4 * 256 = 1024 fails, with few
// items in both.
INSTANTIATE_TEST_SUITE_P(Limits, SentenceLimitTest,
                         ::testing::Values(LimitCase{"TwoHundredFiftySixItems", 256, 2, true},
                                           LimitCase{"TwoHundredFiftySevenItems", 257, 1, false},
                                           LimitCase{"TextOf1023", 11, 92, true},
                                           LimitCase{"TextOf1024", 4, 255, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComparerTest, TheTemporaryFileLivesInAPrivateFolderAndGoesWithTheComparer) {
  start();
  const std::string path = comparer->tempPcmPath();
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  EXPECT_EQ(std::filesystem::path(path).filename(), "_0.pcm");
  EXPECT_EQ(folderAccessFault(folder), "");
  // Joining an empty name brings the parent folder into the same form as temporaryFolder(), so the
  // two strings can be compared.
  EXPECT_EQ(platform::childPath(folder.parent_path().string(), ""), platform::temporaryFolder());

  // A link planted where the file goes is replaced, not written through.
  const std::string victim = rig.folder / "victim";
  writeFile(victim, {1, 2, 3});
  ASSERT_TRUE(plantLink(victim, path));
  ASSERT_TRUE(comparer->CMPInput("a(x)", "teacher.wav"));
  // The victim keeps its three bytes while the path itself now yields the samples, so the link was
  // removed before writing.
  EXPECT_EQ(readFile(victim), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(readFile(path), tail(teacherWav));

  // Destroying the comparer removes the folder as well as the file, so nothing is left among the
  // temporary files.
  comparer.reset();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// Destruction differs from CMPRelease in one respect: the engine is shut down, line first and then
// system, but the saved takes stay on disk and in the history.
TEST_F(ComparerTest, AComparerDestroyedWithoutReleaseGivesItsLineBackAndKeepsTheTakes) {
  start();
  ASSERT_TRUE(recordings.SaveThisWave());
  comparer.reset();
  EXPECT_TRUE(fileExists(recordings.GetWavName(0)));
  EXPECT_EQ(engine().calls, (std::vector<std::string>{"Asr_SetSystemDir", "Asr_SysInit", "Asr_LineInit",
                                                      "Asr_LineRelease", "Asr_SysRelease"}));
}

}  // namespace
}  // namespace quillo::testing
