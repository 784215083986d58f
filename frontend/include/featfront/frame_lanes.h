// FrameLanes: one float per frame of a group of kFrameGroup frames, with the
// arithmetic done lane by lane. Each lane rounds exactly as a lone float
// would, so a stage run on a group gives every frame its own values, while
// the long dependency chains of the frames (sums, the prediction recursion)
// overlap instead of waiting on each other.
#pragma once

#include <cstring>

namespace featfront {

inline constexpr int kFrameGroup = 8;  // frames the analysis runs side by side

struct FrameLanes {
  float lane[kFrameGroup];

  FrameLanes() = default;
  FrameLanes(float x) {  // NOLINT(google-explicit-constructor): every lane x
    for (float& v : lane) v = x;
  }

  friend FrameLanes operator+(const FrameLanes& a, const FrameLanes& b) {
    return of(half(a, 0) + half(b, 0), half(a, 1) + half(b, 1));
  }
  friend FrameLanes operator-(const FrameLanes& a, const FrameLanes& b) {
    return of(half(a, 0) - half(b, 0), half(a, 1) - half(b, 1));
  }
  friend FrameLanes operator*(const FrameLanes& a, const FrameLanes& b) {
    return of(half(a, 0) * half(b, 0), half(a, 1) * half(b, 1));
  }
  friend FrameLanes operator/(const FrameLanes& a, const FrameLanes& b) {
    return of(half(a, 0) / half(b, 0), half(a, 1) / half(b, 1));
  }
  friend FrameLanes operator-(const FrameLanes& a) { return of(-half(a, 0), -half(a, 1)); }
  FrameLanes& operator+=(const FrameLanes& b) { return *this = *this + b; }
  FrameLanes& operator*=(const FrameLanes& b) { return *this = *this * b; }

 private:
  // The lanes as two GNU vectors of four (SSE registers on any x86-64), so
  // each operation is vector instructions across the frames rather than a
  // loop the compiler might vectorise along another axis.
  using Vector = float __attribute__((vector_size(4 * sizeof(float))));
  static Vector half(const FrameLanes& a, int which) {
    Vector v;
    std::memcpy(&v, a.lane + 4 * which, sizeof v);
    return v;
  }
  static FrameLanes of(Vector low, Vector high) {
    FrameLanes a;
    std::memcpy(a.lane, &low, sizeof low);
    std::memcpy(a.lane + 4, &high, sizeof high);
    return a;
  }
  static_assert(2 * sizeof(Vector) == sizeof(lane));
};

}  // namespace featfront
