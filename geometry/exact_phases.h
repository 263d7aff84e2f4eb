// The phases of an exact solve, and the one driver that runs them for every
// solve path (the distance or a radius, from the lens's area or from the
// area it misses):
//   1. the double phase: Halley's method on the lens in doubles
//      (geometry/rough_lens.h), on lengths scaled to near 1, until the next
//      step is predicted below about 2^-42 of the root's distance to the
//      bracket's ends;
//   2. the exact step: one Newton step whose residual comes from the exact
//      area, which settles the root when the step is small enough that its
//      own error lies far below the last place;
//   3. the extended phase, where the double phase does not apply (roots
//      within about 2^-30 of a tangency, areas a double cannot hold) or its
//      exact step is too large: Newton on the plain extended-precision area,
//      one exact step, and the exact area alone if need be.
#pragma once

#include <cmath>
#include <limits>
#include <optional>

#include "geometry/exact_iteration.h"
#include "geometry/exact_solve.h"
#include "numeric/extended.h"
#include "numeric/extended_bits.h"

namespace exact_phases {

using exact_iteration::Inside;
using exact_iteration::Probe;
using exact_iteration::ProbeOf;

// A correction this small, relative to the distance from the nearer end of
// the bracket, leaves a quadratic error near 2^-80 of it.
inline constexpr Extended kPolishLimit = 0x1p-40L;

// The fast iteration stops once its next step is predicted below this
// (relative, like kPolishLimit): well inside what the exact step accepts.
inline constexpr Extended kFastEnough = 0x1p-46L;

// The double phase gives up unless the start lies at least this far (relative
// to the bracket's upper end) from both ends: closer to a tangency the gaps
// formed in double lose too many digits, and the extended phase goes on.
inline constexpr double kRoughReach = 0x1p-30;

// The double phase stops after a step below kRoughConverged of the
// distance to the nearer end of the bracket, or once the next step is
// predicted below kRoughPredicted of it: either leaves a point well inside
// what the exact step takes (kPolishLimit).
inline constexpr double kRoughConverged = 0x1p-22;
inline constexpr double kRoughPredicted = 0x1p-42;

inline constexpr int kMaxRoughSteps = 40;

// The double phase works on lengths scaled by a power of two to near 1, so
// nothing in it overflows, and converted to doubles. Where the largest
// length is within the double range the power comes from its double's bits,
// in the vector unit (reading the extended real's own bytes right after it
// was stored waits for the store): its largest length then lies in [1, 2],
// or in [1/2, 1) where rounding to double carried it to the next power.
class RoughUnits {
 public:
  explicit RoughUnits(Extended largest) noexcept {
    const double rough = static_cast<double>(largest);
    if (rough >= 0x1p-1000 && rough <= 0x1p1000) {
      const int exponent = DoubleExponent(rough);
      down_ = DoublePower(-exponent);
      up_ = DoublePower(exponent);
    } else {
      down_ = PowerOfTwo(-BinaryExponent(largest));
      up_ = 1 / down_;
    }
  }
  double Length(Extended x) const noexcept { return static_cast<double>(x * down_); }
  double Area(Extended a) const noexcept { return static_cast<double>(a * down_ * down_); }
  Extended Back(double x) const noexcept { return static_cast<Extended>(x) * up_; }

 private:
  Extended down_ = 1, up_ = 1;  // powers of two
};

// One trial of the double phase: the transformed equation with its second
// derivative (0 where it is not worked out, which makes the step Newton's),
// and the slope of the untransformed one (the chord or the arc), which the
// exact step may use.
struct RoughProbe {
  double value = 0;
  double slope = 0;
  double curvature = 0;
  double untransformed_slope = 0;
};

inline RoughProbe MakeRoughProbe(ProbeOf<double> transformed, double curvature,
                                 double untransformed_slope) noexcept {
  return {transformed.value, transformed.slope, curvature, untransformed_slope};
}

// The second derivative of a transformed equation, from x, the cube root in
// the probe, and the slope m of the untransformed equation (which increases
// in the unknown) with its own slope m': the chord and its slope for the
// distance, the arc and its slope for a radius. The cube root is of a = A
// or full - A, which grows along the unknown (a' = m) when `grows`, and
// shrinks (a' = -m) otherwise; the equation +-(a^(2/3) - b^(2/3)) then has
// the second derivative (2/3) (m'/x -+ m^2 / (3 x^4)). Where x is 0 the
// equation is the untransformed one, whose second derivative is m'.
inline double TwoThirdsCurvature(double x, double slope, double slope_change, bool grows) noexcept {
  if (x == 0) return slope_change;
  const double square = x * x;
  const double bend = slope * slope / (3 * square * square);
  return 2.0 / 3 * (slope_change / x + (grows ? -bend : bend));
}

// How the double phase iterates: plain bisection, and the stop above.
struct DoubleRules {
  static constexpr int kMaxSteps = kMaxRoughSteps;
  static constexpr bool kGuarded = false;
  double Middle(double lo, double hi) const noexcept { return lo + (hi - lo) / 2; }
  bool Done(double step, bool, double predicted, double, double scale) const noexcept {
    return step <= kRoughConverged * scale || predicted <= kRoughPredicted * scale;
  }
};

// How the extended phase iterates: on the exact area until the next step is
// predicted below a quarter unit in the last place, on the fast one until it
// is close enough for the exact step (kFastEnough).
struct ExtendedRules {
  static constexpr int kMaxSteps = kMaxExactIterations / 2;
  static constexpr bool kGuarded = true;
  bool exact = false;
  Extended Middle(Extended lo, Extended hi) const noexcept {
    return exact_iteration::Middle(lo, hi);
  }
  bool Done(Extended, bool predicting, Extended predicted, Extended next,
            Extended scale) const noexcept {
    if (!predicting) return false;
    if (predicted < exact_iteration::Ulp(next) / 4) return true;
    return !exact && predicted < kFastEnough * scale;
  }
};

// The exact step from x, given the exact probe there: the Newton step, or
// nothing when it is too large to finish on. Should the probe's slope not be
// positive, `fallback_slope` (the double phase's, or 0 for none) stands in.
inline std::optional<Extended> ExactStep(const Probe& probe, Extended x, Extended lo, Extended hi,
                                         Extended fallback_slope) noexcept {
  if (probe.value == 0) return x;
  const Extended slope = probe.slope > 0 ? probe.slope : fallback_slope;
  if (!(std::isfinite(slope) && slope > 0)) return std::nullopt;
  const Extended next = x - probe.value / slope;
  // Near a tangency what counts is the gap to the bracket's end, not the value.
  const Extended scale = x - lo < hi - x ? x - lo : hi - x;
  if (std::isfinite(next) && std::fabs(next - x) <= kPolishLimit * scale) return next;
  return std::nullopt;
}

// The exact step from an enclosure [low, high] of the exact probe's value,
// whose slope is `slope`: the step is monotonic in the value (a quotient and
// a difference, each rounded to nearest, which is monotonic), so where the
// steps from both ends agree and are taken, the step from the exact probe is
// that one too. Nothing where they differ or are refused.
inline std::optional<Extended> CertifiedStep(Extended low, Extended high, Extended slope,
                                             Extended x, Extended lo, Extended hi) noexcept {
  if (!(low <= high && slope > 0)) return std::nullopt;
  const std::optional<Extended> from_low = ExactStep(Probe{low, slope}, x, lo, hi, 0);
  const std::optional<Extended> from_high = ExactStep(Probe{high, slope}, x, lo, hi, 0);
  if (from_low && from_high && *from_low == *from_high) return from_low;
  return std::nullopt;
}

// The extended phase from `start`: equation(x, exact) is the transformed
// equation on the exact area or the fast one.
template <class Equation>
Extended ExtendedPhase(const Equation& equation, Extended lo, Extended hi, Extended start,
                       int& evaluations) {
  const auto fast = [&](Extended x) { return equation(x, false); };
  const auto exact = [&](Extended x) { return equation(x, true); };
  const Extended x =
      exact_iteration::Iterate(fast, ExtendedRules{false}, lo, hi, start, evaluations).x;
  ++evaluations;
  if (const std::optional<Extended> next = ExactStep(exact(x), x, lo, hi, 0)) return *next;
  return exact_iteration::Iterate(exact, ExtendedRules{true}, lo, hi, x, evaluations).x;
}

// One solve path: the bracket (lo, hi) that holds the root, the scaled area
// (or missing area) its transformed equation takes, and where the double
// phase starts, in scaled units.
struct Path {
  RoughUnits units;
  Extended lo, hi;
  double scaled_area;
  double rough_start;
};

// Whether the double phase can take the path.
inline bool RoughApplies(const Path& path, double lo, double hi) noexcept {
  const double start = path.rough_start;
  const double nearer = start - lo < hi - start ? start - lo : hi - start;
  return path.scaled_area >= std::numeric_limits<double>::min() &&
         std::isfinite(path.scaled_area) && nearer >= kRoughReach * hi;
}

// Solve(path, rough_equation, certified_step, exact_probe, make_equation,
// start): the three phases. rough_equation(x) is the double phase's
// RoughProbe in scaled units; certified_step(x, lo, hi) the exact step from
// the fast path of the exact area where it can prove it (CertifiedStep), or
// nothing; exact_probe(x) the untransformed equation on the exact area
// (residual and slope), for the exact step otherwise; make_equation() gives the
// transformed one, equation(x, exact), for the extended phase, which starts
// where the double phase ended or, without it, from start().
template <class RoughEquation, class CertifiedStepOf, class ExactProbe, class MakeEquation,
          class Start>
Extended Solve(const Path& path, const RoughEquation& rough_equation,
               const CertifiedStepOf& certified_step, const ExactProbe& exact_probe,
               const MakeEquation& make_equation, const Start& start, int& evaluations) {
  const double lo_s = path.units.Length(path.lo), hi_s = path.units.Length(path.hi);
  std::optional<Extended> resume;
  if (RoughApplies(path, lo_s, hi_s)) {
    const auto reached = exact_iteration::Iterate(rough_equation, DoubleRules{}, lo_s, hi_s,
                                                  path.rough_start, evaluations);
    const Extended rough_x = path.units.Back(reached.x);
    const Extended x = Inside(rough_x, path.lo, path.hi);
    ++evaluations;
    if (const std::optional<Extended> root = certified_step(x, path.lo, path.hi)) return *root;
    const Extended rough_slope = path.units.Back(reached.last.untransformed_slope);
    if (const std::optional<Extended> root =
            ExactStep(exact_probe(x), x, path.lo, path.hi, rough_slope)) {
      return *root;
    }
    resume = rough_x;
  }
  const Extended from = Inside(resume ? *resume : start(), path.lo, path.hi);
  return ExtendedPhase(make_equation(), path.lo, path.hi, from, evaluations);
}

}  // namespace exact_phases
