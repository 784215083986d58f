#include "utterance_features.h"

#include "featfront/feature_assembly.h"

namespace asrapi {
namespace {

using featfront::PlpAnalyzer;

// The front end's standard geometry and band: 24 ms frames every 10 ms, 0 to 8 kHz, power spectrum.
constexpr int kFrameLength = 24 * PlpAnalyzer::kSamplesPerMs;
constexpr int kFrameShift = 10 * PlpAnalyzer::kSamplesPerMs;
// Value layout of a 42-value frame: energy, C1..C12, relative pitch, then differences.
constexpr int kFirstCepstrum = 1;
constexpr int kCepstra = 12;
constexpr int kRelativePitch = 13;
constexpr int kDifferences = PlpAnalyzer::kAnalysedValues;

// Lags: -1 a long pause, 0 outside speech, 1 unvoiced speech, above 1 voiced.
bool isSpeech(int32_t lag) { return lag > 0; }

}  // namespace

FeatureAnalysis::FeatureAnalysis()
    : analyzer_(kFrameLength, kFrameShift),
      features_(static_cast<size_t>(PlpAnalyzer::kMaxFrames) * PlpAnalyzer::kFrameValues),
      lags_(PlpAnalyzer::kMaxFrames) {
  analyzer_.initialise(0.0f, 8000.0f, true, -1, -1, -1);
}

Utterance FeatureAnalysis::analyse(const std::vector<int16_t>& samples) {
  Utterance u;
  if (samples.size() > static_cast<size_t>(INT32_MAX)) return u;
  const featfront::Extraction done = featfront::extractFeatures(
      analyzer_, samples.data(), static_cast<int>(samples.size()), false, features_.data(), lags_.data());
  if (done.status != featfront::ExtractionStatus::kOk) return u;
  int first = 0;
  int last = done.frames - 1;
  while (first <= last && !isSpeech(lags_[first])) ++first;
  while (last >= first && !isSpeech(lags_[last])) --last;
  if (first > last) return u;
  u.firstFrame = first;
  for (int t = first; t <= last; ++t) {
    const float* v = features_.data() + static_cast<size_t>(t) * PlpAnalyzer::kFrameValues;
    FeatureVector f{};
    for (int c = 0; c < kCepstra; ++c) {
      f[c] = v[kFirstCepstrum + c];
      f[kCepstra + c] = v[kDifferences + kFirstCepstrum + c];
    }
    u.frames.push_back(f);
    u.relativePitch.push_back(v[kRelativePitch]);
  }
  return u;
}

}  // namespace asrapi
