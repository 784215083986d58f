// Feature files: HTK parameter files (big-endian, parameter kind USER) and
// NumPy .npy arrays (float32, little-endian, shape frames x dimension).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace features {

enum class FeatureFormat { kHtk, kNpy };

// Replaces `out` with the bytes of a feature file of `frames` x `dim` floats;
// `shiftMs` sets the HTK sample period.
void encodeHtk(const float* values, int frames, int dim, int shiftMs, std::vector<char>& out);
void encodeNpy(const float* values, int frames, int dim, std::vector<char>& out);

// Writes the file, replacing it; throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::vector<char>& bytes);
// Writes the bytes to standard output; throws std::runtime_error on failure.
void writeStandardOutput(const std::vector<char>& bytes);

const char* extensionOf(FeatureFormat format);

}  // namespace features
