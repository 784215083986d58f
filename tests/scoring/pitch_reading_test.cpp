/*
 * Checks two readings of a pitch contour between a first and a last frame: a three-letter pattern
 * of a word's start, middle and end, and a text of evenly spaced samples. Tables of cases drive
 * both, and in both a value of 0 means a frame without pitch.
 */
#include <gtest/gtest.h>

#include "scoring/word_pattern.h"
#include "scoring/word_prosody.h"

namespace quillo::scoring {
namespace {

struct PatternCase {
  PitchContour values;
  const char* pattern;
};

class Pattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Pattern, FromBinsOfTheWordsValues) {
  const PitchContour& v = GetParam().values;
  // The word spans the whole contour, with a frame outside it on each side.
  PitchContour contour = {300};
  contour.insert(contour.end(), v.begin(), v.end());
  contour.push_back(300);
  // The last frame is inclusive: the values sit at 1 to v.size(). An empty word gives the range 1
  // to 0, which has to read as no frames.
  EXPECT_EQ(wordPattern(contour, 1, int32_t(v.size())), GetParam().pattern);
}

// Two different values act as the word's ends with M between them: 120, 180 gives LMH, and 180, 0,
// 120 gives HML because the 0 is skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pattern,
    ::testing::Values(PatternCase{{100, 100, 100}, "LHL"}, PatternCase{{200, 150, 90}, "HML"},
                      PatternCase{{90, 150, 200}, "LMH"}, PatternCase{{200, 300, 90}, "MHL"},
                      PatternCase{{90, 300, 200}, "LHM"}, PatternCase{{200, 60, 90}, "HLM"},
                      PatternCase{{90, 60, 200}, "MLH"}, PatternCase{{200, 100, 150}, "HLH"},
                      PatternCase{{40, 200, 30}, "MMM"}, PatternCase{{}, "MMM"},
                      PatternCase{{0, 50, 0}, "MMM"}, PatternCase{{180, 0, 120}, "HML"},
                      PatternCase{{120, 180}, "LMH"}, PatternCase{{150, 150}, "MMM"},
                      // Bins of a longer word: 0 gets values 0-2, 1 gets 3-5, 2 only the last.
                      PatternCase{{100, 100, 100, 200, 200, 200, 90}, "LHL"},
                      PatternCase{{300, 300, 300, 100, 100, 100, 90}, "HML"}));

TEST(Pattern, FramesOutsideTheContourHaveNoPitch) {
  EXPECT_EQ(wordPattern({}, 0, 10), "MMM");
  // Only 90 and 150 count, frames 0 and 1; two rising values read LMH.
  EXPECT_EQ(wordPattern({90, 150, 200}, -5, 1), "LMH");
}

struct ProsodyCase {
  const char* name;
  PitchContour contour;
  int32_t first, last, points;
  const char* text;
};

class Prosody : public ::testing::TestWithParam<ProsodyCase> {};

TEST_P(Prosody, SamplesTheWord) {
  const ProsodyCase& c = GetParam();
  EXPECT_EQ(wordProsody(c.contour, c.first, c.last, c.points), c.text);
}

const PitchContour kRamp = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 110, 120, 130, 140};
const PitchContour kGap = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 110, 0, 130, 140};

// Nine points over frames 10 to 14 are (14 - 10) / (9 - 1) = 0.5 frame apart. In kGap, 11.5 lies
// between 110 and 0 and gives 110, not 55; frame 12 has no pitch and takes the 130 after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Prosody,
    ::testing::Values(ProsodyCase{"two_points_first_and_last", kRamp, 10, 14, 2, "100.0 140.0"},
                      ProsodyCase{"one_point_empty", kRamp, 10, 14, 1, ""},
                      ProsodyCase{"zero_points_empty", kRamp, 10, 14, 0, ""},
                      ProsodyCase{"middle_on_a_frame", kRamp, 10, 14, 3, "100.0 120.0 140.0"},
                      ProsodyCase{"middle_without_pitch_takes_next", kGap, 10, 14, 3, "100.0 130.0 140.0"},
                      ProsodyCase{"interpolated", kRamp, 10, 14, 9,
                                  "100.0 105.0 110.0 115.0 120.0 125.0 130.0 135.0 140.0"},
                      ProsodyCase{"neighbour_without_pitch_not_pulled", kGap, 10, 14, 9,
                                  "100.0 105.0 110.0 110.0 130.0 130.0 130.0 135.0 140.0"},
                      ProsodyCase{"outside_the_contour", kRamp, 13, 20, 2, "130.0 0.0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillo::scoring
