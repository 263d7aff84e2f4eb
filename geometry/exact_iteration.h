// The one safeguarded iteration of the exact solvers, in doubles for their
// first phase and in extended reals where that phase cannot finish: Newton's
// method (Halley's where the equation knows its second derivative) on an
// equation that increases in the unknown, inside a bracket that always holds
// the root, with bisection where a step would leave it. Also the small
// helpers the solvers share.
#pragma once

#include <cmath>
#include <limits>

#include "numeric/cube_root.h"
#include "numeric/extended.h"

namespace exact_iteration {

// The equation's value and its slope at one trial value, and its second
// derivative where known (0 otherwise, which makes the step Newton's).
template <class Real>
struct ProbeOf {
  Real value;
  Real slope;
  Real curvature = 0;
};
using Probe = ProbeOf<Extended>;

// The cube root of a >= 0: inline for the double phase's doubles (within
// a unit in the last place), the library's for extended reals.
inline double CubeRootOf(double a) noexcept { return a > 0 ? QuickCubeRoot(a) : 0.0; }
inline Extended CubeRootOf(Extended a) noexcept { return std::cbrt(a); }

// a^(2/3): the near-tangency coordinate in which the area is nearly linear
// in the gap.
template <class Real>
Real TwoThirds(Real a) noexcept {
  const Real root = CubeRootOf(a);
  return root * root;
}

// The cube root of a, a rounding below 0 counting as 0.
template <class Real>
Real CubeRoot(Real a) noexcept {
  return CubeRootOf(a > 0 ? a : Real{0});
}

// The equation a^(2/3) = b^(2/3) at one trial value, from the residual a - b
// (which decides the sign, so a root of it is a root of the transformed
// equation), the cube roots x of a and y of b, and da/dx, the slope of a in
// the unknown: a^(2/3) - b^(2/3) = (a - b) (x + y) / (x^2 + x y + y^2)
// without cancelling, and its slope (2/3) a^(-1/3) da/dx.
// Where a rounds to 0 the transformed slope is infinite, and the equation is
// taken untransformed, a - b with slope da/dx: the same root, a finite step.
template <class Real>
ProbeOf<Real> TwoThirdsProbe(Real residual, Real x, Real y, Real slope) noexcept {
  if (x == 0) return {residual, slope};
  const Real spread = x * x + x * y + y * y;
  return {residual * ((x + y) / spread), 2 * slope / (3 * x)};
}

inline Extended Ulp(Extended x) noexcept {
  const Extended size = std::fabs(x);
  return std::nextafter(size, std::numeric_limits<Extended>::infinity()) - size;
}

// The bisection point of a bracket: the geometric mean while the bracket
// spans more than a factor of four, so that roots of any size are reached.
inline Extended Middle(Extended lo, Extended hi) noexcept {
  if (lo > 0 && hi > 4 * lo) return std::sqrt(lo) * std::sqrt(hi);
  return lo + (hi - lo) / 2;
}

// A start inside the bracket: a guess that rounded onto or past an end
// moves to the value next to that end.
inline Extended Inside(Extended guess, Extended lo, Extended hi) noexcept {
  if (!std::isfinite(guess)) return Middle(lo, hi);
  if (guess <= lo) return std::fmin(std::nextafter(lo, hi), Middle(lo, hi));
  if (guess >= hi) return std::fmax(std::nextafter(hi, lo), Middle(lo, hi));
  return guess;
}

// Where an iteration ended, and the equation's probe at its last trial.
template <class Real, class Probe>
struct Reached {
  Real x;
  Probe last;
};

// Iterate(equation, rules, lo, hi, x, evaluations): from x in (lo, hi), with
// equation(x) a ProbeOf<Real> or a type with its value, slope and curvature. Each trial narrows the
// bracket to the side of the root; the step is Halley's where the probe has a curvature and the
// step's denominator is sound, Newton's otherwise, and bisection (at
// rules.Middle) where it would leave the bracket. The iteration ends on a
// root hit exactly, on a step that no longer moves x, on rules.Done (from the
// step, the next one predicted from the order of convergence, the new point
// and its distance to the nearer end of the first bracket), or after
// Rules::kMaxSteps trials.
//
// Rules::kGuarded (the extended phases) adds three safeguards: a bracket
// down to one step ends the iteration, a slope that is not positive
// bisects, and a step that would cross an end by less than the bracket's
// width stops next to that end instead (the root lies within rounding of
// it). A trial placed so that its evaluation did not settle the root there
// is not followed by another: where the steps from both ends of a wide
// bracket each cross the other end (Newton's method cycling between them),
// placing every trial next to an end would narrow the bracket by one step
// at a time, so the second such step bisects.
template <class Real, class Equation, class Rules>
auto Iterate(const Equation& equation, const Rules& rules, Real lo, Real hi, Real x,
             int& evaluations) {
  using Trial = decltype(equation(x));
  const Real lo0 = lo, hi0 = hi;
  Real previous_step = 0;
  bool previous_halley = false;
  bool placed_at_end = false;  // the last trial was a step stopped next to an end
  Trial probe{};
  for (int i = 0; i < Rules::kMaxSteps; ++i) {
    probe = equation(x);
    ++evaluations;
    if (probe.value == 0) break;
    (probe.value < 0 ? lo : hi) = x;
    if constexpr (Rules::kGuarded) {
      if (!(std::nextafter(lo, hi) < hi)) break;               // the bracket is down to one step
      if (!(std::isfinite(probe.slope) && probe.slope > 0)) {  // flat to the last bit
        previous_step = 0;
        x = rules.Middle(lo, hi);
        continue;
      }
    }
    // Halley's step, cubically convergent, where its denominator is sound;
    // otherwise Newton's.
    const Real halley_denominator = 2 * probe.slope * probe.slope - probe.value * probe.curvature;
    const bool halley = probe.curvature != 0 && std::isfinite(halley_denominator) &&
                        halley_denominator > probe.slope * probe.slope;
    Real next = halley ? x - 2 * probe.value * probe.slope / halley_denominator
                       : x - probe.value / probe.slope;
    if (next == x) break;  // the correction is below half a unit in the last place
    if constexpr (Rules::kGuarded) {
      const Real width = hi - lo;
      const bool past_hi = next >= hi && next - hi < width;
      const bool past_lo = next <= lo && lo - next < width;
      if ((past_hi || past_lo) && !placed_at_end) {
        next = past_hi ? std::nextafter(hi, lo) : std::nextafter(lo, hi);
        placed_at_end = true;
      } else {
        placed_at_end = false;
      }
    }
    if (!(std::isfinite(next) && next > lo && next < hi)) {
      previous_step = 0;
      previous_halley = false;
      x = rules.Middle(lo, hi);
      continue;
    }
    const Real step = std::fabs(next - x);
    const Real scale = next - lo0 < hi0 - next ? next - lo0 : hi0 - next;
    const Real ratio = step / previous_step;
    const bool predicting = previous_step > 0;
    const Real predicted =
        predicting ? step * ratio * ratio * (halley && previous_halley ? ratio : 1) : step;
    x = next;
    if (rules.Done(step, predicting, predicted, next, scale)) break;
    previous_step = step;
    previous_halley = halley;
  }
  return Reached<Real, Trial>{x, probe};
}

}  // namespace exact_iteration
