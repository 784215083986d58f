// Feature files: HTK parameter files (big-endian, parameter kind USER) and
// NumPy .npy arrays (float32, little-endian, shape frames x dimension).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace features {

enum class FeatureFormat { kHtk, kNpy };

// The bytes of a feature file of `frames` x `dim` floats; `shiftMs` sets the
// HTK sample period.
std::vector<char> encodeHtk(const float* values, int frames, int dim, int shiftMs);
std::vector<char> encodeNpy(const float* values, int frames, int dim);

// Writes the file, replacing it; throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::vector<char>& bytes);

const char* extensionOf(FeatureFormat format);

}  // namespace features
