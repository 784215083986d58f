// What the spectral lines of the analysis are held to: a frame pre-emphasised
// and windowed as the analysis does it, in float, and the magnitudes of its
// DFT in double precision.
#pragma once

#include <cstdint>
#include <vector>

#include "featfront/plp_analyzer.h"

namespace fetest {

// The analyser's transform input for the frame at `frame`: fftSize() values,
// zero past the frame.
std::vector<float> windowedFrame(const featfront::PlpAnalyzer& analyzer, const int16_t* frame);

// |X[j]| for j = 0 .. N/2 of N real samples, in double precision, from
// tables of the N angles made once.
class ExactDft {
 public:
  explicit ExactDft(int size);
  std::vector<double> magnitudes(const std::vector<float>& samples) const;

 private:
  int size_;
  std::vector<double> cosine_;
  std::vector<double> sine_;
};

}  // namespace fetest
