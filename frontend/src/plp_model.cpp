#include "featfront/plp_model.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "featfront/allocation.h"

namespace featfront {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kCompression = 0.33;


}  // namespace

int PlpModel::build(const float* cf) {
  constexpr int nChan = kChannels;
  m_pEqLCurv = allocateTable<float>(nChan + 1);
  if (!m_pEqLCurv) {
    std::printf("m_pEqLCurv Alloc Failed!\n");
    return -1;
  }
  for (int j = 0; j <= nChan; ++j) {
    const double f = 700.0 * (std::exp(cf[j] / 1127.0) - 1.0);
    const double q = f * f;
    const double s = q / (q + 160000.0);
    m_pEqLCurv[j] = static_cast<float>(s * s * (q + 1440000.0) / (q + 9610000.0));
  }

  m_pIDFTMat = allocateTable<double>(static_cast<std::size_t>(kValues) * (nChan + 2));
  if (!m_pIDFTMat) {
    std::printf("m_pIDFTMat Alloc Failed!\n");
    return -1;
  }
  const double p = kPi / (nChan + 1);
  for (int k = 0; k < kValues; ++k) {
    cosineAt(k, 0) = 1.0;
    for (int j = 1; j <= nChan; ++j) cosineAt(k, j) = 2.0 * std::cos(j * k * p);
    cosineAt(k, nChan + 1) = std::cos((nChan + 1) * k * p);
  }
  return 0;
}

void PlpModel::setLifter(int cepLifter) {
  liftered_ = cepLifter > 0;
  const int h = cepLifter / 2;
  for (int i = 0; i <= kOrder; ++i) {
    lifter_[i] = liftered_ ? 1.0 + h * std::sin(i * (kPi / cepLifter)) : 1.0;
  }
}

template <typename T>
T PlpModel::durbin(const T* r, T* a) {
  T e = r[0];
  T previous[kOrder + 1];
  for (int i = 1; i <= kOrder; ++i) {
    T sum = r[i];
    for (int j = 1; j < i; ++j) sum += a[j] * r[i - j];
    const T k = sum / e;
    for (int j = 1; j < i; ++j) previous[j] = a[j];
    a[i] = -k;
    for (int j = 1; j < i; ++j) a[j] = previous[j] - k * previous[i - j];
    e *= 1.0f - k * k;
  }
  return e;
}

template <typename T>
void PlpModel::cepstra(const T* a, T* cep) {
  for (int n = 1; n <= kOrder; ++n) {
    T sum = 0.0f;
    for (int j = 1; j < n; ++j) sum += static_cast<float>(n - j) * a[j] * cep[n - j];
    cep[n] = -(a[n] + sum / static_cast<float>(n));
  }
}

template float PlpModel::durbin(const float*, float*);
template PlpModel::Group PlpModel::durbin(const Group*, Group*);
template void PlpModel::cepstra(const float*, float*);
template void PlpModel::cepstra(const Group*, Group*);

float PlpModel::compress(double x) {
  // For x in [1e-30, 1e30], 2^(0.33 log2 x) is within 2^-46 of x^0.33
  // (relative: log2 within 2 ulps, the product within half of one, so the
  // exponent, at most 33, within 2^-45.6, and exp2 within one ulp), and pow
  // within 2^-52. Both round to the same float unless the value lies that
  // close to a point halfway between two floats, where the 29 bits a double
  // has beyond a float's are near 2^28. Values within 2^16 steps of those 29
  // bits of it (2^-37 relative, far more than both errors) take pow.
  constexpr uint64_t kHalfway = uint64_t{1} << 28;
  constexpr uint64_t kBeyondFloat = (uint64_t{1} << 29) - 1;
  constexpr uint64_t kMargin = uint64_t{1} << 16;
  if (x >= 1e-30 && x <= 1e30) {
    const double y = std::exp2(kCompression * std::log2(x));
    const uint64_t beyond = std::bit_cast<uint64_t>(y) & kBeyondFloat;
    if ((beyond > kHalfway ? beyond - kHalfway : kHalfway - beyond) > kMargin) return static_cast<float>(y);
  }
  return static_cast<float>(std::pow(x, kCompression));
}

void PlpModel::autocorrelation(float* fb, float* r) const {
  float aud[kChannels + 3];
  aud[0] = 0;
  for (int j = 1; j <= kChannels; ++j) {
    if (!(fb[j] > 1.0f)) fb[j] = 1.0f;
    aud[j + 1] = compress(static_cast<double>(fb[j]) * m_pEqLCurv[j]);
  }
  aud[1] = aud[2];
  aud[kChannels + 2] = aud[kChannels + 1];

  // Each r[k] sums its products in the order of the channels; the kValues
  // sums advance side by side, so their additions overlap instead of each
  // waiting on the one before.
  double sums[kValues] = {};
  for (int j = 0; j <= kChannels + 1; ++j) {
    const double x = aud[j + 1];
    const double* column = m_pIDFTMat.get() + static_cast<std::size_t>(j) * kValues;
    for (int k = 0; k < kValues; ++k) sums[k] += column[k] * x;
  }
  const double scale = 2.0 * (kChannels + 1);
  for (int k = 0; k < kValues; ++k) r[k] = static_cast<float>(sums[k] / scale);
}

void PlpModel::writeValues(float gain, const float* cep, float* values) const {
  values[0] = static_cast<float>(std::log(static_cast<double>(gain)));
  for (int i = 1; i <= kOrder; ++i) {
    values[i] = liftered_ ? static_cast<float>(cep[i] * lifter_[i]) : cep[i];
  }
}

bool PlpModel::frameValues(float* fb, float* values) const {
  float r[kValues];
  autocorrelation(fb, r);
  float a[kOrder + 1];
  const float gain = durbin(r, a);
  if (!(gain > 0)) return false;
  float cep[kOrder + 1];
  cepstra(a, cep);
  writeValues(gain, cep, values);
  return true;
}

int PlpModel::frameValues(Group* fb, int frames, float* const* values) const {
  // The autocorrelation frame by frame (its power law is library calls per
  // value), then the recursion and the cepstra of the whole group at once.
  Group r[kValues];
  for (int f = 0; f < kFrameGroup; ++f) {
    float own[kChannels + 1];
    for (int j = 1; j <= kChannels; ++j) own[j] = fb[j].lane[f];
    float rf[kValues];
    autocorrelation(own, rf);
    for (int k = 0; k < kValues; ++k) r[k].lane[f] = rf[k];
  }
  Group a[kOrder + 1];
  const Group gain = durbin(r, a);
  Group cep[kOrder + 1];
  cepstra(a, cep);
  for (int f = 0; f < frames; ++f) {
    if (!(gain.lane[f] > 0)) return f;
    float own[kOrder + 1];
    for (int i = 1; i <= kOrder; ++i) own[i] = cep[i].lane[f];
    writeValues(gain.lane[f], own, values[f]);
  }
  return frames;
}

}  // namespace featfront
