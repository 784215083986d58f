// RealFrameTransform: the spectral lines of one real frame of N samples (N a
// power of two) from a complex FFT of N / 2 points. The samples go in pairs
// into the complex input, z[n] = x[2n] + i x[2n+1]; with Z its transform,
//   X[k] = (Z[k] + conj Z[N/2 - k]) / 2 - i e^(-2 pi i k / N) (Z[k] - conj Z[N/2 - k]) / 2
// is the N-point transform of x. Each frame has a transform of its own, so
// the rounding of its lines stays relative to its own magnitude.
#pragma once

#include <memory>
#include <vector>

#include "featfront/fft_sse.h"

namespace featfront {

class RealFrameTransform {
 public:
  // For frames padded to `size` samples (a power of two, at least 2). Null
  // when the FFT cannot be made.
  static std::unique_ptr<RealFrameTransform> create(int size);

  int size() const { return 2 * fft_->size(); }

  // The N samples of the frame, in order (x[2n] and x[2n+1] are the real and
  // imaginary parts of z[n]). Zero from creation; a frame rewrites its own
  // samples, and those past it stay zero.
  float* input() { return &fft_->input()[0][0]; }

  // Transforms the input and writes lines[k] for k = klo .. khi
  // (2 <= klo, khi <= N / 2): the power |X[k - 1]|^2, or with `power` false
  // the magnitude |X[k - 1]|.
  void lines(int klo, int khi, bool power, float* lines);

 private:
  explicit RealFrameTransform(std::unique_ptr<FFT_SSE> fft);

  std::unique_ptr<FFT_SSE> fft_;
  // -i e^(-2 pi i k / N) for k = 0 .. N/2 - 1, real and imaginary parts.
  std::vector<float> twiddleRe_;
  std::vector<float> twiddleIm_;
};

}  // namespace featfront
