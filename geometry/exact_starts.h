// Where the exact solvers start (geometry/exact_solve.h): models of the lens
// near a tangency, inverted, for the distance or the radius at which two
// circles share an area (or miss a part of the whole circle). Each is a
// template over the double phase's scaled doubles and the extended reals
// the extended phase takes where the double phase does not apply. A start
// need only lie near the root; the solvers keep every iteration inside a
// bracket that holds it.
//
//   ParabolicGap(0.1, 0.5)                      -> 0.17784 (two parabolic segments of area 0.1)
//   TangencyGap(0.1, 0.5, 1.0)                  -> the same: above the band's 0.05
//   TangentDistanceStart(2.0, 1.0, 3.0, 1.0, 0.1) -> 2.83842, the root 2.83706
//   OutsideRadiusStart(1.0, 3.0, 0.1)           -> 2.16039, the root 2.16160
//   NestedRadius(kPi)                           -> 1
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

#include "geometry/exact_iteration.h"
#include "numeric/extended.h"

namespace exact_starts {

using exact_iteration::CubeRootOf;
using exact_iteration::TwoThirds;

// The gap g at which two parabolic segments of reach rho, (4/3) sqrt(2 rho)
// g^(3/2), have the area `area`: g^3 rho = 9 area^2 / 32. In the double
// phase's scaled doubles the square stays in range wherever that phase can
// apply (areas above 1e-154, whose gaps lie far above the 2^-30 it needs);
// in extended reals, where areas reach 2^16000, it is formed without it.
template <class Real>
Real ParabolicGap(Real area, Real rho) noexcept {
  if constexpr (std::is_same_v<Real, double>) {
    return CubeRootOf(9 * area * area / (32 * rho));
  } else {
    return TwoThirds(3 * area / (4 * std::sqrt(2 * rho)));
  }
}

// A starting gap (from the tangency) for a lens of area `area`, whose chord
// grows like sqrt(8 rho g) near the tangency and never exceeds 2 * smallest.
// Two models overstate the area a gap gives, so inverted each understates
// the gap: the area (4/3) sqrt(2 rho) g^(3/2) of two parabolic segments, and
// the area of a band as wide as the widest chord; the larger of the two
// gaps is the closer start.
template <class Real>
Real TangencyGap(Real area, Real rho, Real smallest) noexcept {
  const Real parabolic = ParabolicGap(area, rho);
  const Real band = area / (2 * smallest);
  return std::isfinite(parabolic) && parabolic > band ? parabolic : band;
}

// The distance for a lens of area `area` at most half the smaller circle:
// the root lies below `apart` = r1 + r2 by about TangencyGap, with the rho of
// circles touching from outside.
template <class Real>
Real TangentDistanceStart(Real r1, Real r2, Real apart, Real smaller, Real area) noexcept {
  return apart - TangencyGap(area, r1 * (r2 / apart), smaller);
}

// The distance for a lens that misses `missing` of the smaller circle (an
// area above half of it): the missing part is a lune near the tangency from
// inside, so the root lies above `nested` = |r1 - r2| by about TangencyGap,
// with the rho of circles touching from inside (infinite for equal radii).
template <class Real>
Real NestedDistanceStart(Real r1, Real r2, Real nested, Real smaller, Real missing) noexcept {
  const Real rho = nested > 0 ? r1 * (r2 / nested) : std::numeric_limits<Real>::infinity();
  return nested + TangencyGap(missing, rho, smaller);
}

// Starts for the radius r of a circle centred d from the centre of a known
// circle of radius k, in the double phase's scaled doubles (or in extended
// reals where that phase does not apply).
//
// The centre outside the known circle (d > k), the area at most half the
// known circle: the lens of gap g = r - (d - k) as two parabolic segments,
// (4/3) sqrt(2 rho) g^(3/2) with rho = k r / (k + r), which grows with r.
// From rho = k (the largest, so the smallest gap), then once more from the
// rho of the radius that gap gives; a band of width g as tall as the known
// circle holds the lens, so g is at least area / (2 k).
template <class Real>
Real OutsideRadiusStart(Real known, Real d, Real area) noexcept {
  const Real apart = d - known, band = area / (2 * known);
  const Real first = ParabolicGap(area, known);
  const Real near = first > band ? first : band;
  const Real parabolic = ParabolicGap(area, known * (apart + near) / (d + near));
  return apart + (parabolic > band ? parabolic : band);
}

// The centre inside the known circle (d <= k), the area at most half of it:
// a circle of that area, pi r^2 = area, would poke out by g = r - (k - d),
// so the root is larger; once more from the area plus the part poking out,
// a thin segment-like lune (4/3) sqrt(2 rho g^3) with rho = r k / (k - r).
template <class Real>
Real InsideRadiusStart(Real known, Real d, Real area, Real nested_radius) noexcept {
  const Real r = nested_radius, gap = r - (known - d);
  if (!(r < known && gap > 0)) return r;
  const Real rho = r * known / (known - r);
  const Real poking = 4 * std::sqrt(2 * rho * gap * gap * gap) / 3;
  return std::sqrt((area + poking) / static_cast<Real>(kPi));
}

// The area above half the known circle: the part of the known circle the
// circle misses, `missing`, seen two ways, the closer start (the larger
// radius) kept. As a lune of inner gap g = d + k - r (TangencyGap, with the
// rho of the circle that just holds the known one). And, for a centre well
// inside, as a crescent: where r is near k the circle's rim lies about
// r + d cos(phi) from the known centre in the direction phi, so the missing
// part is about 2 k d (sin psi - psi cos psi) with r = k + d cos psi. Its
// inverse is w = (1 - cos psi) / 2 = z^(2/3) f(z) for z = missing / (2 pi k d),
// where f falls from (3 pi / 8)^(2/3) = 1.1176 at 0 to 1 at 1; a line gives
// f within 2 %.
template <class Real>
Real MissingRadiusStart(Real known, Real d, Real missing) noexcept {
  const Real containing = d + known;
  const Real rho = d > 0 ? known * (containing / d) : std::numeric_limits<Real>::infinity();
  const Real lune = containing - TangencyGap(missing, rho, known);
  const Real share = missing / (2 * static_cast<Real>(kPi) * known * d);
  const Real z = share < 1 ? share : Real{1};
  const Real w = CubeRootOf(z * z) * (static_cast<Real>(1.1176) - static_cast<Real>(0.1176) * z);
  const Real crescent = containing - 2 * d * w;
  return std::isfinite(crescent) && !(lune >= crescent) ? crescent : lune;
}

// The radius of the circle whose area is `area`, within a unit in the last
// place (the smallest positive value where that underflows).
inline Extended NestedRadius(Extended area) noexcept {
  const Extended quotient = area / kPi;
  const Extended radius = std::sqrt(quotient - quotient * (kPiLow / kPi));
  return radius > 0 ? radius : std::numeric_limits<Extended>::denorm_min();
}

}  // namespace exact_starts
