// The 39-value adapter through its exports, loading the front end as "PLP.DLL".
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plugin_library.h"
#include "test_signals.h"

namespace {

using fetest::FrontEnd;
using fetest::PluginLibrary;
using fetest::TempFolder;

const std::string kStars(57, '*');

// Each test gets its own plugin folder holding the front end under the name the adapter looks for.
// trim_ is built from adapter_, so adapter_ must stay declared before it.
class AdapterExports : public ::testing::Test {
 protected:
  PluginLibrary adapter_{FEATTRIM_LIBRARY};
  FrontEnd trim_{adapter_};
  TempFolder plugins_;

  AdapterExports() { std::filesystem::copy_file(FEATFRONT_LIBRARY, plugins_.path() / "PLP.DLL"); }
  // Closes while adapter_ is still loaded, since the members are destroyed only after TearDown.
  // Tests that closed already rely on a second close being harmless.
  void TearDown() override { trim_.close(); }

  // Captures what the call prints, on success and on failure alike, and ends the capture before
  // returning so that the next one can start. The text is dropped when the caller passes no string
  // for it.
  int32_t open(const char* directory, FeInfo* info, std::string* printed = nullptr) {
    ::testing::internal::CaptureStdout();
    const int32_t result = trim_.open(directory, info);
    const std::string out = ::testing::internal::GetCapturedStdout();
    if (printed != nullptr) *printed = out;
    return result;
  }
};

TEST_F(AdapterExports, RunsFromTheBuildTreePluginFolder) {
  FeInfo info;
  std::string printed;
  ASSERT_EQ(open(QUILLO_PLUGIN_DIR, &info, &printed), 0);
  EXPECT_EQ(info.FtrDim, 39);
}

TEST_F(AdapterExports, RewritesTheRecordAndPrintsIt) {
  plugins_.write("PLP.ini", "[PAR]\nFRM_MS=32\nSFT_MS=12\n");
  FeInfo info;
  // A non-zero fill makes a field that the call leaves unwritten show up in the checks below.
  std::memset(&info, 0xAB, sizeof info);
  std::string printed;
  ASSERT_EQ(open((plugins_.text() + "/").c_str(), &info, &printed), 0);
  EXPECT_EQ(info.MsKHz, 16);
  EXPECT_EQ(info.FrmMs, 32);
  EXPECT_EQ(info.SftMs, 12);
  EXPECT_EQ(info.MaxFrm, 6000);
  EXPECT_EQ(info.FtrDim, 39);
  EXPECT_STREQ(info.FtrDesc, "[LnEn,MFCC1-12]+D+A");
  // This text has 26 characters and its NUL is the 27th byte, so the longer text the front end
  // wrote first still stands from offset 27 on.
  EXPECT_STREQ(info.FtrVer, "VERSION: 2006 OCT 13 Orlen");
  // The rest of each field is the front end's text beyond the new one.
  EXPECT_EQ(std::string(info.FtrVer + 27), std::string("FE PLP 16 KHz, 32 ms frame, 12 ms shift, 2005/08/24.").substr(27));
  const std::string record = kStars + "\r\nFrmMs = 32\r\nSftMs = 12\r\nMsKHz = 16\r\nFtrDim = 39\r\n"
                             "MaxFrm = 6000\r\n[LnEn,MFCC1-12]+D+A\r\nVERSION: 2006 OCT 13 Orlen\r\n" +
                             kStars + "\r\n";
  // Guards the subtraction in the next line, which would wrap around if less was printed than the
  // record. The record is compared as the end of the output because the front end's banner
  // precedes it.
  ASSERT_GE(printed.size(), record.size());
  EXPECT_EQ(printed.substr(printed.size() - record.size()), record);
  // Searching backwards from position 0 can only match at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(printed.rfind("\n*******MF-PLP Parameter Configurations Ver1.1*******\n", 0), 0u)
      << "the front end's banner comes first";
}

// Runs the same samples through the front end directly and through the adapter, then compares
// 42-value frames with 39-value ones. The value left out of each group of 14 is the last, the
// relative pitch or one of its differences.
TEST_F(AdapterExports, PassesOnValues0To12_14To26And28To40) {
  PluginLibrary frontLibrary(FEATFRONT_LIBRARY);
  FrontEnd front(frontLibrary);
  FeInfo info;
  ::testing::internal::CaptureStdout();
  const int32_t opened = front.open(plugins_.text().c_str(), &info);
  ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(opened, 0);
  ASSERT_EQ(open(plugins_.text().c_str(), &info), 0);

  const std::vector<int16_t> x = fetest::speechLike(80000, 11);
  float* full = nullptr;
  int32_t* fullLags = nullptr;
  int32_t fullFrames = 0;
  ASSERT_EQ(front.run(x.data(), static_cast<int32_t>(x.size()), &full, &fullLags, &fullFrames, 0), 0);
  float* trimmed = nullptr;
  int32_t* lags = nullptr;
  int32_t frames = 0;
  ASSERT_EQ(trim_.run(x.data(), static_cast<int32_t>(x.size()), &trimmed, &lags, &frames, 1), 0);
  ASSERT_EQ(frames, fullFrames);
  for (int t = 0; t < frames; ++t) {
    for (int v = 0; v < 39; ++v) {
      // v / 13 counts the values skipped so far: 12 stays 12, 13 becomes 14, 26 becomes 28 and 38
      // becomes 40.
      const int source = v + v / 13;  // skip values 13, 27 and 41
      ASSERT_EQ(trimmed[39 * t + v], full[42 * t + source]) << "frame " << t << " value " << v;
    }
    ASSERT_EQ(lags[t], fullLags[t]);
  }
  front.close();
}

TEST_F(AdapterExports, LeavesTheBufferUncompactedWhenTheFrontEndRejects) {
  FeInfo info;
  ASSERT_EQ(open(plugins_.text().c_str(), &info), 0);
  const std::vector<int16_t> x = fetest::speechLike(32000, 12);
  float* buffer = nullptr;
  int32_t* lags = nullptr;
  int32_t frames = 0;
  ASSERT_EQ(trim_.run(x.data(), static_cast<int32_t>(x.size()), &buffer, &lags, &frames, 0), 0);
  // The snapshot takes 42 values a frame, the untrimmed size, so that a stray compaction anywhere
  // in the frames would be seen.
  const std::vector<float> before(buffer, buffer + 42 * frames);
  float* untouched = nullptr;
  // 1823 samples make (1823 - 384) / 160 + 1 = 9 frames, one too few. The count is still written,
  // but the feature pointer stays null.
  EXPECT_EQ(trim_.run(x.data(), 1823, &untouched, &lags, &frames, 0), 3);
  EXPECT_EQ(frames, 9);
  EXPECT_EQ(untouched, nullptr);
  // frames now holds 9, so the length has to come from the snapshot.
  EXPECT_EQ(std::vector<float>(buffer, buffer + before.size()), before);
}

TEST_F(AdapterExports, AnswersFourWithoutTheFrontEndOrItsExports) {
  TempFolder empty;
  FeInfo info;
  std::string printed = "unset";
  EXPECT_EQ(open(empty.text().c_str(), &info, &printed), 4);
  EXPECT_EQ(printed, "");
  const int16_t sample = 0;
  float* f = nullptr;
  int32_t* l = nullptr;
  int32_t n = 0;
  // A failed open leaves the adapter without a front end, so a run answers 4 as well, while
  // closing still succeeds.
  EXPECT_EQ(trim_.run(&sample, 1, &f, &l, &n, 0), 4);
  EXPECT_EQ(trim_.close(), 0);
}

// Here the library does load and only the lookup of its exports fails. The outcome must be the
// same as for a missing file, in the later calls too.
TEST_F(AdapterExports, AnswersFourWhenTheLibraryLacksTheExports) {
  TempFolder impostor;  // a loadable library that is no front end
  std::filesystem::copy_file(NOT_A_FRONT_END_LIBRARY, impostor.path() / "PLP.DLL");
  FeInfo info;
  EXPECT_EQ(open(impostor.text().c_str(), &info), 4);
  const int16_t sample = 0;
  float* f = nullptr;
  int32_t* l = nullptr;
  int32_t n = 0;
  EXPECT_EQ(trim_.run(&sample, 1, &f, &l, &n, 0), 4);
  EXPECT_EQ(trim_.close(), 0);
}

// Unlike the front end, which reads the current folder for a null directory, the adapter refuses
// it.
TEST_F(AdapterExports, RefusesANullDirectoryWithAMessage) {
  FeInfo info;
  std::string printed;
  EXPECT_EQ(open(nullptr, &info, &printed), 4);
  EXPECT_EQ(printed, "CAUTION:\tDirectory is NULL,PLP.DLL Not Loaded\r\n");
}

TEST_F(AdapterExports, RefusesADirectoryTooLongForTheLibraryPath) {
  FeInfo info;
  std::string printed;
  const std::string longName(1016, 'x');  // + "/PLP.DLL" and NUL: 1025 bytes
  EXPECT_EQ(open(longName.c_str(), &info, &printed), 4);
  EXPECT_EQ(printed, "CAUTION:\tDirectory Too Long,PLP.DLL Not Loaded\r\n");
}

TEST_F(AdapterExports, OffersNoWarpAndClosesWithoutALibrary) {
  EXPECT_EQ(trim_.warp, nullptr);
  EXPECT_EQ(trim_.close(), 0);
}

}  // namespace
