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

// The bytes of a RIFF/WAVE file with a chunk to skip before the format chunk.
std::vector<char> wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, std::vector<int16_t> samples);

}  // namespace fetest
