// Reading "PLP.ini" values as GetPrivateProfileInt reads them.
#include <gtest/gtest.h>

#include "featfront/plp_settings.h"
#include "plugin_library.h"

namespace {

struct ValueCase {
  const char* text;
  int expected;
};

class ProfileValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ProfileValues, ReadAsTheirLeadingInteger) {
  EXPECT_EQ(featfront::parseProfileInt(GetParam().text, -7), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileValues,
                         ::testing::Values(ValueCase{"24", 24}, ValueCase{"-50", -50}, ValueCase{"+9", 9},
                                           ValueCase{"  12", 12}, ValueCase{"32ms", 32}, ValueCase{"abc", 0},
                                           ValueCase{"-", 0}, ValueCase{"0x1F", 31}, ValueCase{"0xZ", 0},
                                           ValueCase{"\"150\"", 150}, ValueCase{"", -7},
                                           ValueCase{"4294967297", 1}, ValueCase{"-2147483648", -2147483647 - 1}));

TEST(PrivateProfile, MatchesNamesWithoutCaseAndKeepsTheFirstValue) {
  fetest::TempFolder folder;
  folder.write("PLP.ini", "; settings\n[other]\nFRM_MS=99\n[par]\nfrm_ms=32 ; comment\nFRM_MS=40\n[PAR]\nFRM_MS=50\n");
  const featfront::PrivateProfile profile(folder.text() + "/PLP.ini");
  EXPECT_EQ(profile.getInt("PAR", "FRM_MS", -1), 32);
  EXPECT_EQ(profile.getInt("PAR", "SFT_MS", -1), -1);
  EXPECT_EQ(profile.getInt("other", "frm_ms", -1), 99);
}

TEST(PrivateProfile, HasNoKeysWithoutAFile) {
  const featfront::PrivateProfile profile("/nonexistent/PLP.ini");
  EXPECT_EQ(profile.getInt("PAR", "FRM_MS", -1), -1);
}

TEST(DirectoryText, AddsOneSeparatorAndCountsBothKinds) {
  // The system's own forms: "/" and "./" on POSIX, "\\" and ".\\" on Windows.
  const std::string separator(1, featfront::kFolderSeparator);
  const char* current = separator == "/" ? "./" : ".\\";
  char text[featfront::kDirectoryCapacity];
  ASSERT_TRUE(featfront::formDirectoryText("/a/b", text));
  EXPECT_EQ(std::string(text), "/a/b" + separator);
  ASSERT_TRUE(featfront::formDirectoryText("/a/b/", text));
  EXPECT_STREQ(text, "/a/b/");
  ASSERT_TRUE(featfront::formDirectoryText("c:\\plp\\", text));
  EXPECT_STREQ(text, "c:\\plp\\");
  ASSERT_TRUE(featfront::formDirectoryText("", text));
  EXPECT_EQ(std::string(text), separator);
  ASSERT_TRUE(featfront::formDirectoryText(nullptr, text));
  EXPECT_STREQ(text, current);
  EXPECT_FALSE(featfront::formDirectoryText(std::string(248, 'x').c_str(), text));
  EXPECT_STREQ(text, current);
}

}  // namespace
