// Test signals at 16 kHz.
#pragma once

#include <cstdint>
#include <vector>

namespace fetest {

std::vector<int16_t> tone(double hz, int count, double amplitude);
std::vector<int16_t> noise(int count, double amplitude, unsigned seed);
// Voiced stretches with a gliding pitch and pauses between them, over a faint
// noise floor: what the pitch tracker and the normalisation see in speech.
std::vector<int16_t> speechLike(int count, unsigned seed);

}  // namespace fetest
