// The front end through its exports, loaded as an engine loads it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "plugin_library.h"
#include "test_signals.h"

namespace {

using fetest::FrontEnd;
using fetest::PluginLibrary;
using fetest::TempFolder;

// Values per frame in the feature buffer. The relative pitch is value 13.
constexpr int kDim = 42;

// The banner for an open without a settings file, so it also states the default of each setting.
// Tabs and the run of blanks before NO and YES are part of the text compared.
const std::string kDefaultBanner =
    "\n*******MF-PLP Parameter Configurations Ver1.1*******\n"
    "\tPLP DLL for\t\t16K\n"
    "\tFrame Length:\t\t24 Ms\n"
    "\tFrame Shift:\t\t10 Ms\n"
    "\tMel Filter Bank LoCut:\t0 Hz\n"
    "\tMel Filter Bank HiCut:\t8000 Hz\n"
    "\tLoWarpCut for VTLN   \t-1 Hz\n"
    "\tHiWarpCut for VTLN   \t-1 Hz\n"
    "\tUsing CVN\t        NO\n"
    "\tUsing POW\t        YES\n"
    "\tCepstrum Weight Lift:\t-1\n"
    "\tPLP Dim\t\t\t42\n" +
    std::string(52, '*') + "\n";

struct Opened {
  int32_t result;
  FeInfo info;
  std::string printed;
};

// What one run delivered. The pointers start out null and the count at an unlikely number, so a
// test can tell what a rejected call wrote and what it left alone.
struct RunResult {
  int32_t result;
  float* features = nullptr;
  int32_t* lags = nullptr;
  int32_t frames = -12345;
};

// Each test loads the library and gets an empty settings folder, so the defaults apply until a
// test writes PLP.ini. fe_ is built from library_ and must stay declared after it.
class FrontEndExports : public ::testing::Test {
 protected:
  PluginLibrary library_{FEATFRONT_LIBRARY};
  FrontEnd fe_{library_};
  TempFolder settings_;

  void TearDown() override { fe_.close(); }

  Opened open(const char* directory) {
    Opened opened;
    // A fill other than zero makes bytes that the call leaves unwritten visible.
    std::memset(&opened.info, 0xAB, sizeof opened.info);
    ::testing::internal::CaptureStdout();
    opened.result = fe_.open(directory, &opened.info);
    opened.printed = ::testing::internal::GetCapturedStdout();
    return opened;
  }

  // Replaces the settings file and opens without closing first, so a second call in the same test
  // is an open on a front end already running.
  Opened openWith(const std::string& ini) {
    settings_.write("PLP.ini", "[PAR]\n" + ini);
    return open(settings_.text().c_str());
  }

  RunResult run(const std::vector<int16_t>& x) { return run(x.data(), static_cast<int32_t>(x.size())); }

  RunResult run(const int16_t* x, int32_t count) {
    RunResult r;
    r.result = fe_.run(x, count, &r.features, &r.lags, &r.frames, 0);
    return r;
  }

  // Later runs reuse the same feature buffer, so frames that are to be compared across runs have
  // to be copied out first.
  static std::vector<float> copyFrames(const RunResult& r) {
    return std::vector<float>(r.features, r.features + static_cast<std::size_t>(r.frames) * kDim);
  }
};

// The two texts must be exact and followed by zeros up to the end of their arrays. A plain string
// comparison would miss leftovers of the fill behind the NUL.
TEST_F(FrontEndExports, DeliversTheInfoRecordByteForByte) {
  const Opened opened = open(settings_.text().c_str());
  ASSERT_EQ(opened.result, 0);
  const FeInfo& info = opened.info;
  EXPECT_EQ(info.MsKHz, 16);
  EXPECT_EQ(info.FrmMs, 24);
  EXPECT_EQ(info.SftMs, 10);
  EXPECT_EQ(info.MaxFrm, 6000);
  EXPECT_EQ(info.FtrDim, 42);
  const std::string desc = "(logEn, C1~12, logPitch) * 3 * nFrm";
  const std::string ver = "FE PLP 16 KHz, 24 ms frame, 10 ms shift, 2005/08/24.";
  EXPECT_EQ(std::string(info.FtrDesc), desc);
  EXPECT_EQ(std::string(info.FtrVer), ver);
  // Every byte of the caller's record is written: the rest of each text is zero.
  for (std::size_t i = desc.size(); i < sizeof info.FtrDesc; ++i) EXPECT_EQ(info.FtrDesc[i], 0) << i;
  for (std::size_t i = ver.size(); i < sizeof info.FtrVer; ++i) EXPECT_EQ(info.FtrVer[i], 0) << i;
}

TEST_F(FrontEndExports, PrintsTheDefaultBannerWithoutASettingsFile) {
  EXPECT_EQ(open(settings_.text().c_str()).printed, kDefaultBanner);
}

struct Correction {
  const char* ini;
  const char* message;     // printed before the banner
  const char* bannerLine;  // a line the banner must hold
};

// Takes the parameter interface alone, because the fixture already derives from Test and
// TestWithParam would bring in a second one.
class SettingsCorrections : public FrontEndExports,
                            public ::testing::WithParamInterface<Correction> {};

TEST_P(SettingsCorrections, PrintTheirMessageAndTheCorrectedBanner) {
  const Correction& c = GetParam();
  const Opened opened = openWith(c.ini);
  ASSERT_EQ(opened.result, 0);
  // Everything before the banner is the message. When nothing was corrected the banner stands at
  // position 0 and the message is empty.
  EXPECT_EQ(opened.printed.substr(0, opened.printed.find("\n*******MF-PLP")), c.message);
  EXPECT_NE(opened.printed.find(c.bannerLine), std::string::npos) << opened.printed;
}

// -1 means not given for the band edges and passes silently, while -50 is corrected with a
// message. A key given twice counts the first time, so HIFREQ stays 7000.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsCorrections,
    ::testing::Values(
        Correction{"HIFREQ=9000\n",
                   "CAUTION:\tHIFREQ is Above Nyquist Frequency,Set to Nyquist Frequency\n",
                   "\tMel Filter Bank HiCut:\t8000 Hz\n"},
        Correction{"LOFREQ=-50\n", "CAUTION:\tLOFREQ is Below Zero,Set to Zero\n",
                   "\tMel Filter Bank LoCut:\t0 Hz\n"},
        Correction{"USE_CVN=2\n", "DO_CVN is set to 2,Return to Default\n", "\tUsing CVN\t        YES\n"},
        Correction{"USE_CVN=1\n", "", "\tUsing CVN\t        YES\n"},
        Correction{"USE_POW=5\n", "POWSPE is set to 5,Return to Default\n", "\tUsing POW\t        YES\n"},
        Correction{"USE_POW=0\n", "", "\tUsing POW\t        NO\n"},
        Correction{"LOFREQ=-1\nHIFREQ=-1\n", "", "\tMel Filter Bank HiCut:\t8000 Hz\n"},
        Correction{"LoWarpCut=300\nHiWarpCut=5000\nCEP_LIF=22\n", "", "\tCepstrum Weight Lift:\t22\n"},
        // Frame geometry that would divide by zero or make no frame.
        Correction{"FRM_MS=0\n", "FRM_MS is set to 0,Return to Default\n", "\tFrame Length:\t\t24 Ms\n"},
        Correction{"SFT_MS=-3\n", "SFT_MS is set to -3,Return to Default\n", "\tFrame Shift:\t\t10 Ms\n"},
        Correction{"FRM_MS=60001\n", "FRM_MS is set to 60001,Return to Default\n",
                   "\tFrame Length:\t\t24 Ms\n"},
        // Values read as GetPrivateProfileInt reads them.
        Correction{"FRM_MS=abc\n", "FRM_MS is set to 0,Return to Default\n", "\tFrame Length:\t\t24 Ms\n"},
        Correction{"frm_ms = 32ms\n", "", "\tFrame Length:\t\t32 Ms\n"},
        Correction{"LOFREQ=0x64\n", "", "\tMel Filter Bank LoCut:\t100 Hz\n"},
        Correction{"LOFREQ=\"150\"\n", "", "\tMel Filter Bank LoCut:\t150 Hz\n"},
        Correction{"LOFREQ=\nHIFREQ=7000\nHIFREQ=6000\n", "", "\tMel Filter Bank HiCut:\t7000 Hz\n"}));

TEST_F(FrontEndExports, ReadsTheSameFileWithAndWithoutATrailingSeparator) {
  settings_.write("PLP.ini", "[PAR]\nFRM_MS=32\n");
  for (const std::string& directory : {settings_.text(), settings_.text() + "/"}) {
    EXPECT_EQ(open(directory.c_str()).info.FrmMs, 32) << directory;
    // Closing here makes the second pass a full open, not a refresh of the record.
    fe_.close();
  }
}

TEST_F(FrontEndExports, ReadsTheCurrentFolderForANullDirectory) {
  settings_.write("PLP.ini", "[PAR]\nSFT_MS=12\n");
  const auto previous = std::filesystem::current_path();
  // The current folder belongs to the whole process, so it is put back before anything is checked.
  std::filesystem::current_path(settings_.path());
  const Opened opened = open(nullptr);
  std::filesystem::current_path(previous);
  EXPECT_EQ(opened.info.SftMs, 12);
}

// The separator is added to the directory and counts too: 248 + 7 for the file name + 1 for the
// NUL is exactly 256.
TEST_F(FrontEndExports, ReadsSettingsOnlyWhileTheDirectoryTextFits) {
  // 248 characters with the separator fit beside "PLP.ini" in 256 bytes; 249 do not.
  for (const int length : {248, 249}) {
    std::filesystem::path folder = settings_.path();
    while (folder.string().size() + 1 < static_cast<std::size_t>(length)) {
      // Room left for the next folder name, less one for the separator the front end appends and
      // one for the separator in front of this name. Names are kept to 100 characters because file
      // systems limit the length of a single one.
      const std::size_t room = length - 1 - folder.string().size() - 1;
      folder /= std::string(std::min<std::size_t>(room, 100), 'd');
    }
    ASSERT_EQ(folder.string().size() + 1, static_cast<std::size_t>(length));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "PLP.ini") << "[PAR]\nFRM_MS=32\n";
    const Opened opened = open(folder.string().c_str());
    fe_.close();
    if (length == 248) {
      EXPECT_EQ(opened.info.FrmMs, 32);
    } else {
      EXPECT_EQ(opened.info.FrmMs, 24);
      // A directory that is too long does not fail the open. The defaults apply and the output
      // begins with the caution.
      EXPECT_EQ(opened.printed.rfind("CAUTION:\tDirectory Too Long,PLP.ini Not Read\n", 0), 0u);
    }
    // The first folder below the settings folder is either a single d or 100 of them. Removing a
    // path that does not exist does nothing, so both can be tried.
    std::filesystem::remove_all(settings_.path() / "d");
    std::filesystem::remove_all(settings_.path() / std::string(100, 'd'));
  }
}

// The record follows the new settings while the running analysis keeps those of the first open, so
// the two can disagree until the front end is closed.
TEST_F(FrontEndExports, SecondOpenRefreshesTheRecordOnlyAndPrintsNothing) {
  openWith("FRM_MS=24\n");
  const Opened second = openWith("FRM_MS=32\n");
  EXPECT_EQ(second.result, 0);
  EXPECT_EQ(second.printed, "");
  EXPECT_EQ(second.info.FrmMs, 32);
  EXPECT_STREQ(second.info.FtrVer, "FE PLP 16 KHz, 32 ms frame, 10 ms shift, 2005/08/24.");
  // The analysis keeps 24 ms frames: (16000 - 384) / 160 + 1 frames, not (16000 - 512) / 160 + 1.
  const RunResult r = run(fetest::speechLike(16000, 1));
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.frames, 98);
}

struct Limit {
  int32_t samples;
  int32_t result;
  int32_t frames;
};

// Each row states a sample count, the answer and the frame count written. With 24 ms frames the
// count is (samples - 384) / 160 + 1, rounded towards zero.
class FrameCountLimits : public FrontEndExports, public ::testing::WithParamInterface<Limit> {};

TEST_P(FrameCountLimits, AcceptOnly1824To960223Samples) {
  open(settings_.text().c_str());
  const Limit& limit = GetParam();
  // At least one sample is made, so that the rows with zero or negative counts still pass a valid
  // pointer and are refused for the count alone.
  const std::vector<int16_t> x = fetest::noise(std::max(limit.samples, 1), 500.0, 3);
  const RunResult r = run(x.data(), limit.samples);
  EXPECT_EQ(r.result, limit.result);
  EXPECT_EQ(r.frames, limit.frames);
}

// 1824 samples give 10 frames and 960223 give 5999, the two ends of what is accepted. The most
// negative count gives -13421774, which 32-bit arithmetic would miss because subtracting 384 wraps
// around.
INSTANTIATE_TEST_SUITE_P(Table, FrameCountLimits,
                         ::testing::Values(Limit{1823, 3, 9}, Limit{1824, 0, 10}, Limit{960223, 0, 5999},
                                           Limit{960224, 3, 6000}, Limit{0, 3, -1},
                                           Limit{-2147483647 - 1, 3, -13421774}));

TEST_F(FrontEndExports, RejectsRunsWhileClosedOrWithoutSamples) {
  const std::vector<int16_t> x = fetest::speechLike(16000, 2);
  EXPECT_EQ(run(x).result, 3) << "before OpenFE";
  // (16000 - 384) / 160 + 1 = 98 is worked out with the default geometry even though nothing is
  // open.
  EXPECT_EQ(run(x).frames, 98) << "the provisional count is written";
  open(settings_.text().c_str());
  EXPECT_EQ(run(nullptr, 16000).result, 3);
  EXPECT_EQ(run(x).result, 0);
  EXPECT_EQ(fe_.close(), 0);
  // Closing twice is allowed and answers 0 both times.
  EXPECT_EQ(fe_.close(), 0);
  EXPECT_EQ(run(x).result, 3) << "after CloseFE";
}

TEST_F(FrontEndExports, WarpAnswersOneWithoutAnAnalyzer) {
  EXPECT_EQ(fe_.warp(1.1f), 1);
  open(settings_.text().c_str());
  ::testing::internal::CaptureStdout();
  // The analyser itself answers -1 when the cut-offs are missing, but the export still answers 0.
  // Only the printed warning tells the caller that nothing was warped.
  EXPECT_EQ(fe_.warp(1.1f), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Warning: LowWarpCut or HighWarpCut Not Specified!\n");
  fe_.close();
  EXPECT_EQ(fe_.warp(1.1f), 1);
}

// The warp stays in force from one run to the next until another is set. Going back to 1 must give
// the first frames again exactly.
TEST_F(FrontEndExports, WarpChangesLaterFramesAndOneRestoresThem) {
  openWith("LoWarpCut=300\nHiWarpCut=5000\n");
  const std::vector<int16_t> x = fetest::speechLike(48000, 4);
  const std::vector<float> plain = copyFrames(run(x));
  ASSERT_EQ(fe_.warp(1.1f), 0);
  const std::vector<float> warped = copyFrames(run(x));
  ASSERT_EQ(fe_.warp(1.0f), 0);
  const std::vector<float> restored = copyFrames(run(x));
  EXPECT_NE(plain, warped);
  EXPECT_EQ(plain, restored);
}

TEST_F(FrontEndExports, HandsOutTheSameBuffersAndReplacesTheirFrames) {
  open(settings_.text().c_str());
  const RunResult first = run(fetest::speechLike(48000, 5));
  const std::vector<float> firstFrames = copyFrames(first);
  const RunResult second = run(fetest::speechLike(32000, 6));
  EXPECT_EQ(first.features, second.features);
  EXPECT_EQ(first.lags, second.lags);
  // The second run has 198 frames and the first 298, so the first is cut to the length of the
  // second. Otherwise the lengths alone would make them differ.
  EXPECT_NE(copyFrames(second), std::vector<float>(firstFrames.begin(), firstFrames.begin() + second.frames * kDim));
  // A rejected call leaves both buffers as they were.
  const std::vector<float> kept = copyFrames(second);
  // 1000 samples make only 4 frames, so the call is refused.
  EXPECT_EQ(run(fetest::speechLike(1000, 7)).result, 3);
  EXPECT_EQ(std::vector<float>(second.features, second.features + kept.size()), kept);
}

// The utterance still has 28 frames, enough to be accepted, but no pitch can be tracked in it.
// Every lag must be 0, not a value left over from the longer run before it.
TEST_F(FrontEndExports, GivesNoPitchToAnUtteranceTooShortForTheTracker) {
  open(settings_.text().c_str());
  run(fetest::tone(200.0, 48000, 8000.0));  // leaves a contour behind
  const RunResult r = run(fetest::tone(200.0, 4799, 8000.0));  // 29 blocks
  ASSERT_EQ(r.result, 0);
  for (int t = 0; t < r.frames; ++t) {
    EXPECT_EQ(r.lags[t], 0) << t;
    EXPECT_EQ(r.features[t * kDim + 13], 0.0f) << t;
  }
}

// A 5 ms shift is 80 samples, so 960000 samples make (960000 - 384) / 80 + 1 = 11996 frames. The
// sample count alone would pass with the default shift, so the limit has to be applied to the
// configured geometry too.
TEST_F(FrontEndExports, RejectsGeometriesThatOverrunTheStores) {
  openWith("SFT_MS=5\n");
  const std::vector<int16_t> x = fetest::speechLike(960000, 8);
  ::testing::internal::CaptureStdout();
  const RunResult r = run(x);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "CAUTION:\t11996 Frames Out of Range 5 to 6000,Call Rejected\n");
  EXPECT_EQ(r.result, 3);
  EXPECT_EQ(r.frames, 11996);
}

// A frame of 60000 ms is 960000 samples and cannot fit into 16000. The count delivered is 0, not
// the negative number the plain formula gives.
TEST_F(FrontEndExports, RejectsFramesLongerThanTheUtterance) {
  openWith("FRM_MS=60000\n");
  const RunResult r = run(fetest::speechLike(16000, 9));
  EXPECT_EQ(r.result, 3);
  EXPECT_EQ(r.frames, 0);
}

// The frames advance by 80 samples and the pitch blocks by 128, so the blocks run out first: 48000
// / 128 = 375 blocks for 596 frames.
TEST_F(FrontEndExports, GivesNoPitchToFramesBeyondThePitchBlocks) {
  openWith("SFT_MS=5\n");  // 80-sample frames, 128-sample pitch blocks
  const RunResult r = run(fetest::speechLike(48000, 10));
  ASSERT_EQ(r.result, 0);
  ASSERT_EQ(r.frames, 596);
  for (int t = 48000 / 128; t < r.frames; ++t) {
    EXPECT_EQ(r.lags[t], 0) << t;
    EXPECT_EQ(r.features[t * kDim + 13], 0.0f) << t;
  }
}

// 200 Hz at 16 kHz repeats every 80 samples. The lag is -1 for the first 7 frames and from frame
// 143 on, where the stretch does not count as spoken, yet the relative pitch is 1 throughout
// because the tone never changes.
TEST_F(FrontEndExports, TracksAToneAtLag80WithRelativePitchOne) {
  open(settings_.text().c_str());
  const RunResult r = run(fetest::tone(200.0, 24000, 8000.0));  // 150 blocks, one voiced stretch
  ASSERT_EQ(r.result, 0);
  ASSERT_EQ(r.frames, 148);
  for (int t = 0; t < r.frames; ++t) {
    const bool spoken = t >= 7 && t <= 150 - 8;
    EXPECT_EQ(r.lags[t], spoken ? 80 : -1) << t;
    EXPECT_NEAR(r.features[t * kDim + 13], 1.0f, 1e-5f) << t;
  }
}

}  // namespace
