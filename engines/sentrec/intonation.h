// The intonation score: how well the end of the sentence moves the way its
// intonation value asks. The value's sign is the expected movement of the
// pitch at the end of the sentence: positive rising, negative falling,
// zero level; its size does not matter.
//
// Only frames with pitch count, in semitones against the speaker's own
// median pitch over the whole take. The end is the last voiced stretch of
// the sentence's second half (from its middle word to its last): the last
// run of voiced frames, short gaps of up to 3 unvoiced frames bridged. With
// fewer than 4 voiced frames the stretch is widened to the last 6 voiced
// frames of that part (of the last 50 frames when the part has fewer than 4).
// The movement is the mean of two measures of where the end lands:
//   - across the stretch: its end level (mean of its last 3 voiced frames,
//     fewer for a short stretch) less its start level (its first ones);
//   - against the speaker: its end level itself, above or below the median.
// The front end's pitch tracker finds no pitch below 80 Hz, so a low voice's
// final fall vanishes from the contour: a stretch whose last 4 voiced frames
// drop by more than half a semitone ran into unvoiced frames still falling,
// and that drop is added once more for the fall the tracker lost.
// Scores 0 to 100:
//   rising:  50 + 12.5 x movement   (+4 semitones or more gives 100)
//   falling: 50 - 12.5 x movement   (-4 semitones or more gives 100)
//   level:  100 - 25 x |movement|   (4 semitones either way gives 0)
// A take with fewer than 4 voiced frames there scores 0.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sentrec {

// The movement in semitones at the end of frames first..last of the
// contour, or nothing without enough voiced frames.
std::optional<double> endMovement(const std::vector<int32_t>& contour, int32_t first, int32_t last);

int32_t intonationScore(float expected, const std::vector<int32_t>& contour, int32_t first,
                        int32_t last);

}  // namespace sentrec
