#include "featfront/plp_analyzer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "featfront/avx2_dispatch.h"
#include "featfront/transpose.h"

namespace featfront {
namespace {

constexpr double kTwoPi = 6.28318530717959;
constexpr float kPreEmphasis = 0.97f;

// Pre-emphasis within the frame (from the unchanged previous sample) and the
// window, straight into the transform's samples. A straight loop the compiler
// vectorises at the width of the function it is inlined into.
[[gnu::always_inline]] inline void frameInput(const int16_t* frame, const float* w, int length, float* in) {
  in[0] = static_cast<float>(frame[0]) * (1.0f - kPreEmphasis) * w[0];
  for (int i = 1; i < length; ++i) {
    in[i] = (static_cast<float>(frame[i]) - kPreEmphasis * static_cast<float>(frame[i - 1])) * w[i];
  }
}

// lanes[k].lane[f] = rows[f * stride + k] for the frames f of a group and
// the lines k = from .. khi.
inline void toLanes(const float* rows, int stride, int from, int khi, PlpModel::Group* lanes) {
  for (int k = from; k <= khi; ++k) {
    for (int f = 0; f < kFrameGroup; ++f) lanes[k].lane[f] = rows[f * stride + k];
  }
}

[[gnu::target("avx2")]] void frameInputAvx2(const int16_t* frame, const float* w, int length, float* in) {
  frameInput(frame, w, length, in);
}
// Eight lines of eight frames at a time through a transpose.
[[gnu::target("avx2")]] void toLanesAvx2(const float* rows, int stride, int klo, int khi, PlpModel::Group* lanes) {
  static_assert(kFrameGroup == 8 && sizeof(PlpModel::Group) == 8 * sizeof(float));
  int k = klo;
  for (; k + 8 <= khi + 1; k += 8) {
    __m256 column[8];
    transposed8(rows + k, stride, column);
    for (int j = 0; j < 8; ++j) _mm256_storeu_ps(lanes[k + j].lane, column[j]);
  }
  toLanes(rows, stride, k, khi, lanes);
}

void frameInputPlain(const int16_t* frame, const float* w, int length, float* in) {
  frameInput(frame, w, length, in);
}
void toLanesPlain(const float* rows, int stride, int klo, int khi, PlpModel::Group* lanes) {
  toLanes(rows, stride, klo, khi, lanes);
}

// The per-frame loops in the widest form the processor runs.
struct FrameLoops {
  void (*frameInput)(const int16_t*, const float*, int, float*);
  void (*toLanes)(const float*, int, int, int, PlpModel::Group*);
};
const FrameLoops& frameLoops() {
  static const FrameLoops best =
      withAvx2Else(FrameLoops{&frameInputAvx2, &toLanesAvx2}, FrameLoops{&frameInputPlain, &toLanesPlain});
  return best;
}

}  // namespace

PlpAnalyzer::PlpAnalyzer(int frameLength, int frameShift)
    : frameLength_(frameLength),
      frameShift_(frameShift),
      frames_(static_cast<std::size_t>(kMaxFrames) * kFrameValues),
      lags_(kMaxFrames) {}

PlpAnalyzer::~PlpAnalyzer() = default;

void PlpAnalyzer::reserveFrames(int frames) {
  if (frames <= maxFrames_) return;
  frames_.resize(static_cast<std::size_t>(frames) * kFrameValues);
  lags_.resize(static_cast<std::size_t>(frames));
  maxFrames_ = frames;
}

int PlpAnalyzer::initialise(float loFreq, float hiFreq, bool usePower, int loWarpCut,
                            int hiWarpCut, int cepLifter) {
  samplesPerMs_ = kSamplesPerMs;
  usePower_ = usePower;
  loWarpCut_ = static_cast<float>(loWarpCut);
  hiWarpCut_ = static_cast<float>(hiWarpCut);
  model_.setLifter(cepLifter);

  fftSize_ = fftSizeFor(frameLength_);
  frameTransform_ = RealFrameTransform::create(fftSize_);
  if (!frameTransform_) {
    std::printf("FFT_SSE Init Failed!\n");
    return -1;
  }
  if (bank_.build(fftSize_, loFreq, hiFreq) != 0) return -1;
  if (model_.build(bank_.cf()) != 0) return -1;

  window_.resize(frameLength_);
  for (int i = 0; i < frameLength_; ++i) {
    window_[i] = static_cast<float>(0.54 - 0.46 * std::cos(kTwoPi * i / (frameLength_ - 1)));
  }
  spectrum_.assign(bank_.lineCount(), 0.0f);
  groupSpectra_.assign(bank_.lineCount(), PlpModel::Group(0.0f));
  groupRows_.assign(static_cast<std::size_t>(kFrameGroup) * bank_.lineCount(), 0.0f);
  pitch_ = std::make_unique<PitchTracker>(frameShift_ / samplesPerMs_, samplesPerMs_);
  return 0;
}

int PlpAnalyzer::frameCount(int sampleCount) const {
  if (sampleCount < frameLength_) return 0;
  return (sampleCount - frameLength_) / frameShift_ + 1;
}

void PlpAnalyzer::transform(const int16_t* frame, float* lines) {
  frameLoops().frameInput(frame, window_.data(), frameLength_, frameTransform_->input());
  frameTransform_->lines(bank_.klo(), bank_.khi(), usePower_, lines);
}

const float* PlpAnalyzer::spectrum(const int16_t* frame) {
  transform(frame, spectrum_.data());
  return spectrum_.data();
}

bool PlpAnalyzer::plpValues(const float* spectrum, float* values) {
  bank_.accumulate(spectrum, channelEnergies_);
  return model_.frameValues(channelEnergies_, values);
}

int PlpAnalyzer::analyse(const int16_t* samples, int sampleCount) {
  const int n = frameCount(sampleCount);
  if (!ready() || n < 1 || n > maxFrames_) return -1;
  analysedFrames_ = n;
  // kFrameGroup frames at a time; a last, shorter group repeats its last
  // frame in the lanes it does not use.
  for (int t0 = 0; t0 < n; t0 += kFrameGroup) {
    const int frames = std::min(kFrameGroup, n - t0);
    float* records[kFrameGroup];
    const int lines = bank_.lineCount();
    for (int f = 0; f < kFrameGroup; ++f) {
      const int t = t0 + std::min(f, frames - 1);
      records[f] = frames_.data() + static_cast<std::size_t>(t) * kFrameValues;
      transform(samples + static_cast<std::ptrdiff_t>(t) * frameShift_, groupRows_.data() + f * lines);
    }
    frameLoops().toLanes(groupRows_.data(), lines, bank_.klo(), bank_.khi(), groupSpectra_.data());
    bank_.accumulate(groupSpectra_.data(), groupEnergies_);
    if (model_.frameValues(groupEnergies_, frames, records) < frames) {
      std::printf("lpcGain Negative\n");
      return -1;
    }
  }
  copyPitch(pitch_->analyse(samples, sampleCount));
  return 0;
}

void PlpAnalyzer::copyPitch(int blocks) {
  // Frames without a block of this utterance (too short for the tracker, or
  // beyond its blocks in a geometry other than the default) get no pitch.
  const int tracked = std::clamp(blocks, 0, analysedFrames_);
  const PitchBlock* b = pitch_->blocks();
  for (int t = 0; t < analysedFrames_; ++t) {
    float& relative = frames_[static_cast<std::size_t>(t) * kFrameValues + kAnalysedValues - 1];
    relative = t < tracked ? b[t].pitch : 0.0f;
    lags_[t] = t < tracked ? b[t].lag : 0;
  }
}

void PlpAnalyzer::copyOut(float* features, int32_t* lags, int32_t* frameCount) const {
  *frameCount = analysedFrames_;
  std::copy_n(frames_.data(), static_cast<std::size_t>(analysedFrames_) * kFrameValues, features);
  std::copy_n(lags_.data(), analysedFrames_, lags);
}

int PlpAnalyzer::warp(float alpha) { return bank_.warp(alpha, loWarpCut_, hiWarpCut_); }

}  // namespace featfront
