// One complex forward FFT of a fixed power-of-two size over FFTW's single
// precision interface, with aligned input and output arrays and one plan.
#pragma once

#include <fftw3.h>

#include <memory>

namespace featfront {

class FFT_SSE {
 public:
  // Null when FFTW cannot allocate the arrays or make the plan.
  static std::unique_ptr<FFT_SSE> create(int size);

  FFT_SSE(const FFT_SSE&) = delete;
  FFT_SSE& operator=(const FFT_SSE&) = delete;
  virtual ~FFT_SSE();

  int size() const { return size_; }

  // The N input values, zero from creation. The transform keeps them, so a
  // caller rewrites only the values that change.
  fftwf_complex* input() { return input_; }

  // Unnormalised forward transform X[k] = sum x[n] e^(-2 pi i k n / N) of the
  // input. The result stays valid until the next transform.
  const fftwf_complex* execute();

 private:
  FFT_SSE(int size, fftwf_complex* input, fftwf_complex* output, fftwf_plan plan)
      : size_(size), input_(input), output_(output), plan_(plan) {}

  int size_;
  fftwf_complex* input_;
  fftwf_complex* output_;
  fftwf_plan plan_;
};

// The smallest power of two not below the frame length (2 for lengths below 3).
int fftSizeFor(int frameLength);

}  // namespace featfront
