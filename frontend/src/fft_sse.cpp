/*
 * Owns a forward single-precision FFTW plan with its input and output arrays, from creation to
 * destruction. Planning and plan destruction share one mutex; execution takes no lock.
 */
#include "featfront/fft_sse.h"

#include <cstring>
#include <mutex>

namespace featfront {
namespace {

// FFTW's planner is not thread-safe; analyzers may be made on several threads.
std::mutex& plannerMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

std::unique_ptr<FFT_SSE> FFT_SSE::create(int size) {
  std::lock_guard lock(plannerMutex());
  const auto bytes = sizeof(fftwf_complex) * static_cast<std::size_t>(size);
  auto* input = static_cast<fftwf_complex*>(fftwf_malloc(bytes));
  auto* output = static_cast<fftwf_complex*>(fftwf_malloc(bytes));
  fftwf_plan plan = nullptr;
  if (input != nullptr && output != nullptr) {
    plan = fftwf_plan_dft_1d(size, input, output, FFTW_FORWARD, FFTW_ESTIMATE);
  }
  if (plan == nullptr) {
    // fftwf_free accepts null, so this covers either allocation failing as well as the planner.
    fftwf_free(input);
    fftwf_free(output);
    return nullptr;
  }
  std::memset(input, 0, bytes);
  return std::unique_ptr<FFT_SSE>(new FFT_SSE(size, input, output, plan));
}

FFT_SSE::~FFT_SSE() {
  std::lock_guard lock(plannerMutex());
  fftwf_destroy_plan(plan_);
  fftwf_free(input_);
  fftwf_free(output_);
}

// The result stays in the object's own array and is overwritten by the next call.
const fftwf_complex* FFT_SSE::execute() {
  fftwf_execute(plan_);
  return output_;
}

// Smallest power of two, at least 2, that holds the frame: 384 gives 512, 512 stays 512.
int fftSizeFor(int frameLength) {
  int size = 2;
  while (size < frameLength) size *= 2;
  return size;
}

}  // namespace featfront
