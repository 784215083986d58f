// The intonation score: how well the end of the sentence moves the way its
// intonation value asks. The value's sign is the expected movement of the
// pitch at the end of the sentence: positive rising, negative falling,
// zero level; its size does not matter. The movement is measured in
// semitones between the mean voiced pitch of the first and of the last third
// of the voiced frames of the sentence's second half, from its middle word to
// its last (widened to the last 50 frames up to the end when there are fewer
// than 6 voiced frames). Scores 0 to 100:
//   rising:  50 + 12.5 x movement   (+4 semitones or more gives 100)
//   falling: 50 - 12.5 x movement   (-4 semitones or more gives 100)
//   level:  100 - 25 x |movement|   (4 semitones either way gives 0)
// A take with fewer than 6 voiced frames there scores 0.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sentrec {

// The movement in semitones over frames first..last of the contour, or
// nothing without enough voiced frames.
std::optional<double> endMovement(const std::vector<int32_t>& contour, int32_t first, int32_t last);

int32_t intonationScore(float expected, const std::vector<int32_t>& contour, int32_t first,
                        int32_t last);

}  // namespace sentrec
