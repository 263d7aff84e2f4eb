// The reference the benchmarks measure the project's code against: the lens
// formula written plainly on long double, with no fault checks and no host,
// in the same operations and the same order as IntersectArea, so that the
// difference in time is the cost of the checks and the interfaces alone.
// It is kept out of line, as IntersectArea is, so that a loop around it
// cannot hoist the squares of fixed radii out of the loop.
//
//   BareLensArea(2, 1, 2.5) == IntersectArea(2, 1, 2.5)  (0.52241930206...)
#pragma once

#include <cmath>

#include "numeric/extended.h"

inline Extended BareSmallerCircleArea(Extended r1, Extended r2) noexcept {
  const Extended m = r1 < r2 ? r1 : r2;
  return kPi * (m * m);
}

[[gnu::noinline]] inline Extended BareLensArea(Extended r1, Extended r2, Extended d) noexcept {
  if (!(d > std::fabs(r1 - r2))) return BareSmallerCircleArea(r1, r2);
  if (r1 == 0 || r2 == 0) return 0;
  const Extended p = (-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2);
  if (!(p > 0)) return 0;
  const Extended dd = d * d;
  const Extended r1r1 = r1 * r1;
  const Extended r2r2 = r2 * r2;
  const Extended c1 = (dd + r1r1 - r2r2) / (2 * d * r1);
  const Extended c2 = (dd - r1r1 + r2r2) / (2 * d * r2);
  if (std::fabs(c1) > 1 || std::fabs(c2) > 1) return BareSmallerCircleArea(r1, r2);
  const Extended root = std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
  return r1r1 * std::atan2(std::sqrt(1 - c1 * c1), c1) +
         r2r2 * std::atan2(std::sqrt(1 - c2 * c2), c2) - 0.5L * root;
}

// BareLensArea behind a call the compiler may neither specialise nor
// analyse. Called with constant radii (the searches' default problems),
// BareLensArea is cloned with those constants folded in (r1 * r1 becomes 4,
// products by 1 vanish), and, being found free of side effects, a repeated
// call with the same lengths is merged; IntersectArea, compiled apart from
// its callers, gets neither. The fairer yardstick for loops over fixed
// lengths, measured beside the plain one.
[[gnu::noipa]] inline Extended UnspecialisedBareLensArea(Extended r1, Extended r2,
                                                         Extended d) noexcept {
  return BareLensArea(r1, r2, d);
}

// The radius search's rounding of an area to `decimals` places, plainly:
// through a double, a power of ten inverted in extended precision, rounding
// to the nearest integer and back through a double.
inline Extended BareRoundArea(Extended area, int decimals) noexcept {
  const double x = static_cast<double>(area);
  Extended power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  const double f = static_cast<double>(1 / power);
  const long long n = std::llrint(static_cast<Extended>(x) / f);
  return static_cast<double>(static_cast<Extended>(n) * f);
}
