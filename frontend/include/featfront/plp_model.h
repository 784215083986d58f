// The PLP model of one frame: equal-loudness weighting and power-law
// compression of the channel energies, autocorrelation by a cosine matrix,
// 12th-order linear prediction, cepstra and the optional lifter.
#pragma once

#include <memory>

#include "featfront/filter_bank.h"
#include "featfront/frame_lanes.h"

namespace featfront {

class PlpModel {
 public:
  static constexpr int kOrder = 12;
  static constexpr int kValues = kOrder + 1;  // log energy and C1 to C12

  static constexpr int kChannels = FBank::kChannels;

  // Builds m_pEqLCurv from the unwarped channel centres cf[0..kChannels] (mel)
  // and m_pIDFTMat. Returns 0, or -1 after an allocation failure message.
  int build(const float* cf);

  // Lifter parameter: applied only when above 0.
  void setLifter(int cepLifter);

  // Values 0 to 12 of a frame from its channel energies fb[1..kChannels] (fb is
  // changed: energies not above 1 are raised to 1). Returns false, writing
  // nothing, when the prediction gain is not above 0.
  bool frameValues(float* fb, float* values) const;
  // The same for a group of frames: fb holds each frame's energies in its
  // lane, values[f] receives frame f's values for f below `frames`. Returns
  // the count of leading frames written, those before the first frame whose
  // gain is not above 0 (`frames` when there is none).
  using Group = FrameLanes;
  int frameValues(Group* fb, int frames, float* const* values) const;

  const float* eqLoudness() const { return m_pEqLCurv.get(); }
  double cosine(int row, int column) const { return m_pIDFTMat[static_cast<std::size_t>(column) * kValues + row]; }
  // The factor applied to C1..C12 (index 1 to 12), 1 without lifter.
  double lifterFactor(int i) const { return lifter_[i]; }

  // Linear prediction of order 12 from r[0..12] by the Durbin recursion:
  // a[1..12] and the final prediction error, the gain.
  // x^0.33 rounded to float, the value float(pow(x, 0.33)) has, in most
  // cases from the cheaper exp2 and log2.
  static float compress(double x);

  // T is float, or Group for a group of frames at once.
  template <typename T>
  static T durbin(const T* r, T* a);
  // Cepstra cep[1..12] of the prediction coefficients a[1..12].
  template <typename T>
  static void cepstra(const T* a, T* cep);

 private:
  // r[0..12], the autocorrelation of a frame from its energies (raised to 1
  // where not above 1), by equal loudness, compression and the cosine matrix.
  void autocorrelation(float* fb, float* r) const;
  // Values 0 to 12 from the gain and the cepstra.
  void writeValues(float gain, const float* cep, float* values) const;

  std::unique_ptr<float[]> m_pEqLCurv;
  double& cosineAt(int row, int column) { return m_pIDFTMat[static_cast<std::size_t>(column) * kValues + row]; }

  // The cosine matrix of kValues rows and kChannels + 2 columns, by column:
  // the products of one channel with every row lie side by side.
  std::unique_ptr<double[]> m_pIDFTMat;
  double lifter_[kOrder + 1] = {};
  bool liftered_ = false;
};

}  // namespace featfront
