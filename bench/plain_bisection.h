// The usual way the distance of a lens is solved today, as the yardstick of
// the exact solver: the textbook arc-cosine area in 64-bit doubles and a
// bisection of the distance to an absolute tolerance of 1e-10.
//
//   PlainBisectDistance(1, 1, pi / 2) -> 0.80794550660... (about 10 digits)
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

inline constexpr double kPlainTolerance = 1e-10;

[[gnu::noinline]] inline double PlainLensArea(double r1, double r2, double d) noexcept {
  if (d >= r1 + r2) return 0;
  if (d <= std::fabs(r1 - r2)) {
    const double m = std::fmin(r1, r2);
    return std::numbers::pi * m * m;
  }
  const double c1 = std::clamp((d * d + r1 * r1 - r2 * r2) / (2 * d * r1), -1.0, 1.0);
  const double c2 = std::clamp((d * d + r2 * r2 - r1 * r1) / (2 * d * r2), -1.0, 1.0);
  const double root = std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
  return r1 * r1 * std::acos(c1) + r2 * r2 * std::acos(c2) - 0.5 * root;
}

struct PlainSolve {
  double distance;
  int evaluations;
};

inline PlainSolve PlainBisectDistance(double r1, double r2, double area) noexcept {
  double lo = std::fabs(r1 - r2), hi = r1 + r2;
  int evaluations = 0;
  while (hi - lo > kPlainTolerance) {
    const double mid = (lo + hi) / 2;
    ++evaluations;
    (PlainLensArea(r1, r2, mid) > area ? lo : hi) = mid;
  }
  return {(lo + hi) / 2, evaluations};
}
