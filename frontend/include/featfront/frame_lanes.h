// FrameLanes: one float per frame of a group of frames, with the arithmetic
// done lane by lane. Each lane rounds exactly as a lone float would, so a
// stage run on a group gives every frame its own values, while the long
// dependency chains of the frames (sums, the prediction recursion) overlap
// instead of waiting on each other.
#pragma once

namespace featfront {

inline constexpr int kFrameGroup = 8;  // frames the analysis runs side by side

template <int N>
struct FrameLanes {
  float lane[N];

  FrameLanes() = default;
  FrameLanes(float x) {  // NOLINT(google-explicit-constructor): every lane x
    for (float& v : lane) v = x;
  }

  friend FrameLanes operator+(FrameLanes a, const FrameLanes& b) {
    for (int i = 0; i < N; ++i) a.lane[i] += b.lane[i];
    return a;
  }
  friend FrameLanes operator-(FrameLanes a, const FrameLanes& b) {
    for (int i = 0; i < N; ++i) a.lane[i] -= b.lane[i];
    return a;
  }
  friend FrameLanes operator*(FrameLanes a, const FrameLanes& b) {
    for (int i = 0; i < N; ++i) a.lane[i] *= b.lane[i];
    return a;
  }
  friend FrameLanes operator/(FrameLanes a, const FrameLanes& b) {
    for (int i = 0; i < N; ++i) a.lane[i] /= b.lane[i];
    return a;
  }
  friend FrameLanes operator-(FrameLanes a) {
    for (float& v : a.lane) v = -v;
    return a;
  }
  FrameLanes& operator+=(const FrameLanes& b) { return *this = *this + b; }
  FrameLanes& operator*=(const FrameLanes& b) { return *this = *this * b; }
};

}  // namespace featfront
