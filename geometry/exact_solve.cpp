#include "geometry/exact_solve.h"

#include <cmath>
#include <limits>
#include <optional>

#include "geometry/exact_area.h"
#include "numeric/checked.h"

namespace {

constexpr const char* kNegativeArea = "the area is negative";
constexpr const char* kAboveSmallerCircle = "the area exceeds the smaller circle";
constexpr const char* kAboveKnownCircle = "the area exceeds the known circle";
constexpr const char* kAlwaysOverlap = "circles at this distance always overlap";
constexpr const char* kBadRadii = "the radii must be positive";
constexpr const char* kBadKnownRadius = "the known radius must be positive";
constexpr const char* kBadDistance = "the distance must not be negative";
constexpr const char* kBadArea = "the area must be a finite number";

constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
constexpr double kRoughInfinity = std::numeric_limits<double>::infinity();

// The equation's value and its slope at one trial value.
template <class Real>
struct ProbeOf {
  Real value;
  Real slope;
};
using Probe = ProbeOf<Extended>;

// a^(2/3): the near-tangency coordinate in which the area is nearly linear
// in the gap.
template <class Real>
Real TwoThirds(Real a) noexcept {
  const Real root = std::cbrt(a);
  return root * root;
}

// The cube root of a, a rounding below 0 counting as 0.
template <class Real>
Real CubeRoot(Real a) noexcept {
  return std::cbrt(std::fmax(a, Real{0}));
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

Extended Ulp(Extended x) noexcept {
  const Extended size = std::fabs(x);
  return std::nextafter(size, kInfinity) - size;
}

// The bisection point of a bracket: the geometric mean while the bracket
// spans more than a factor of four, so that roots of any size are reached.
Extended Middle(Extended lo, Extended hi) noexcept {
  if (lo > 0 && hi > 4 * lo) return std::sqrt(lo) * std::sqrt(hi);
  return lo + (hi - lo) / 2;
}

// A start inside the bracket: a guess that rounded onto or past an end
// moves to the value next to that end.
Extended Inside(Extended guess, Extended lo, Extended hi) noexcept {
  if (!std::isfinite(guess)) return Middle(lo, hi);
  if (guess <= lo) return std::fmin(std::nextafter(lo, hi), Middle(lo, hi));
  if (guess >= hi) return std::fmax(std::nextafter(hi, lo), Middle(lo, hi));
  return guess;
}

ExactSolution Found(Extended value, int evaluations) {
  ExactSolution s;
  s.outcome = ExactOutcome::kFound;
  s.value = value;
  s.evaluations = evaluations;
  return s;
}

ExactSolution Interval(Extended low, Extended high) {
  ExactSolution s;
  s.outcome = ExactOutcome::kInterval;
  s.value = low;
  s.upper = high;
  return s;
}

ExactSolution Refused(ExactOutcome outcome, const char* reason) {
  ExactSolution s;
  s.outcome = outcome;
  s.reason = reason;
  return s;
}

// A correction this small, relative to the distance from the nearer end of
// the bracket, leaves a quadratic error near 2^-80 of it.
constexpr Extended kPolishLimit = 0x1p-40L;

// The fast iteration stops once its next step is predicted below this
// (relative, like kPolishLimit): well inside what the exact step accepts.
constexpr Extended kFastEnough = 0x1p-46L;

// Newton's method on an equation that increases in x, with its root in
// (lo, hi); equation(x, exact) evaluates it with the exact area or the fast
// one. A step that would leave the bracket by less than the bracket's own
// width stops next to the end it would cross (the root lies within rounding
// of that end); one that goes farther is replaced by bisection. Once the
// steps shrink quadratically, the size of the next one is predicted from the
// last two; when it is below a quarter unit in the last place (or, on the
// fast area, below kFastEnough) the iteration ends without spending another
// evaluation.
template <class Equation>
Extended Iterate(const Equation& equation, bool exact, Extended lo, Extended hi, Extended x,
                 int& evaluations) {
  const Extended lo0 = lo, hi0 = hi;
  Extended previous_step = 0;
  for (int i = 0; i < kMaxExactIterations / 2; ++i) {
    const Probe probe = equation(x, exact);
    ++evaluations;
    if (probe.value == 0) return x;
    (probe.value < 0 ? lo : hi) = x;
    if (!(std::nextafter(lo, hi) < hi)) return x;  // the bracket is down to one step

    if (!(std::isfinite(probe.slope) && probe.slope > 0)) {  // flat to the last bit: bisect
      previous_step = 0;
      x = Middle(lo, hi);
      continue;
    }
    Extended next = x - probe.value / probe.slope;
    if (next == x) return x;  // the correction is below half a unit in the last place
    const Extended width = hi - lo;
    if (next >= hi && next - hi < width) next = std::nextafter(hi, lo);
    if (next <= lo && lo - next < width) next = std::nextafter(lo, hi);
    const bool newton = std::isfinite(next) && next > lo && next < hi;
    if (!newton) {
      previous_step = 0;
      x = Middle(lo, hi);
      continue;
    }
    const Extended step = std::fabs(next - x);
    if (previous_step != 0) {
      const Extended predicted = step / previous_step * (step / previous_step) * step;
      if (predicted < Ulp(next) / 4) return next;
      // The fast area only has to come close enough for the exact step.
      if (!exact && predicted < kFastEnough * std::fmin(next - lo0, hi0 - next)) return next;
    }
    previous_step = step;
    x = next;
  }
  return x;
}

// One Newton step from the exact area at x, or nothing when the step is too
// large to finish on: a step below kPolishLimit of the distance to the
// nearer end of the bracket leaves an error far below the last place.
template <class Equation>
std::optional<Extended> ExactStep(const Equation& equation, Extended lo, Extended hi, Extended x,
                                  int& evaluations) {
  const Probe probe = equation(x, true);
  ++evaluations;
  if (probe.value == 0) return x;
  if (!(std::isfinite(probe.slope) && probe.slope > 0)) return std::nullopt;
  const Extended next = x - probe.value / probe.slope;
  // Near a tangency what counts is the gap to the bracket's end, not the value.
  const Extended scale = std::fmin(x - lo, hi - x);
  if (std::isfinite(next) && std::fabs(next - x) <= kPolishLimit * scale) return next;
  return std::nullopt;
}

// Iterates on the fast area, then makes one Newton step from the exact area
// at the point reached: the fast area's few units in the last place move
// the point by as little, so the step's own error is far below the last
// place. Should the step be large after all, the iteration starts again on
// the exact area alone.
template <class Equation>
Extended SolveInBracket(const Equation& equation, Extended lo, Extended hi, Extended start,
                        int& evaluations) {
  const Extended x = Iterate(equation, false, lo, hi, start, evaluations);
  if (const std::optional<Extended> next = ExactStep(equation, lo, hi, x, evaluations))
    return *next;
  return Iterate(equation, true, lo, hi, x, evaluations);
}

// The double phase works on lengths scaled by a power of two to near 1, so
// nothing in it overflows, and converted to doubles.
class RoughUnits {
 public:
  explicit RoughUnits(Extended largest) noexcept
      : down_(std::ldexp(1.0L, -std::ilogb(largest))), up_(1 / down_) {}
  double Length(Extended x) const noexcept { return static_cast<double>(x * down_); }
  double Area(Extended a) const noexcept { return static_cast<double>(a * down_ * down_); }
  Extended Back(double x) const noexcept { return static_cast<Extended>(x) * up_; }

 private:
  Extended down_, up_;  // powers of two
};

// The double phase gives up unless the start lies at least this far (relative
// to the bracket's upper end) from both ends: closer to a tangency the gaps
// formed in double lose too many digits, and the extended iteration goes on.
constexpr double kRoughReach = 0x1p-30;

// The double phase stops after a step below kRoughConverged of the
// distance to the nearer end of the bracket, or once the next step is
// predicted below kRoughPredicted of it: either leaves a point well inside
// what the exact step takes (kPolishLimit).
constexpr double kRoughConverged = 0x1p-22;
constexpr double kRoughPredicted = 0x1p-42;

constexpr int kMaxRoughSteps = 40;

// Whether the double phase can take a problem whose transformed area (the
// area or the missing area, scaled) is `scaled_area`, from `start` in (lo, hi).
bool RoughApplies(double scaled_area, double lo, double hi, double start) noexcept {
  const double nearer = start - lo < hi - start ? start - lo : hi - start;
  return scaled_area >= std::numeric_limits<double>::min() && std::isfinite(scaled_area) &&
         nearer >= kRoughReach * hi;
}

// One trial of the double phase: the transformed equation with its second
// derivative (0 where it is not worked out, which makes the step Newton's),
// and the slope of the untransformed one (the chord or the arc), which the
// exact step may use.
struct RoughProbe {
  ProbeOf<double> transformed;
  double curvature;
  double slope;
};

// The second derivative in d of the transformed distance equation, from x,
// the cube root in the probe (of the area, or of the missing area when
// `missing`), the chord c and its slope c': with a = A or full - A,
// a^(2/3) has the second derivative (2/3) (c'/x -+ c^2 / (3 x^4)) up to the
// sign of the equation, as dA/dd = -c. Where x is 0 the equation is the
// untransformed one, whose second derivative is c'.
double TwoThirdsCurvature(double x, double chord, double chord_slope, bool missing) noexcept {
  if (x == 0) return chord_slope;
  const double square = x * x;
  const double bend = chord * chord / (3 * square * square);
  return 2.0 / 3 * (chord_slope / x + (missing ? -bend : bend));
}

// Where the double phase ended, and the untransformed slope there, both in
// the caller's units.
struct RoughPoint {
  Extended x;
  Extended slope;
};

// Newton's method in double on an equation that increases in x, root in
// (lo, hi), with bisection where a step would leave the bracket; it stops
// as `stop` says.
template <class RoughEquation>
RoughPoint RoughIterate(const RoughEquation& equation, const RoughUnits& units, double lo,
                        double hi, double x, int& evaluations) {
  const double lo0 = lo, hi0 = hi;
  double previous_step = 0, slope = 0;
  bool previous_halley = false;
  for (int i = 0; i < kMaxRoughSteps; ++i) {
    const RoughProbe trial = equation(x);
    const ProbeOf<double>& probe = trial.transformed;
    ++evaluations;
    slope = trial.slope;
    if (probe.value == 0) break;
    (probe.value < 0 ? lo : hi) = x;
    // Halley's step, cubically convergent, where its denominator is sound;
    // otherwise Newton's.
    const double halley_denominator = 2 * probe.slope * probe.slope - probe.value * trial.curvature;
    const bool halley = trial.curvature != 0 && std::isfinite(halley_denominator) &&
                        halley_denominator > probe.slope * probe.slope;
    const double next = halley ? x - 2 * probe.value * probe.slope / halley_denominator
                               : x - probe.value / probe.slope;
    if (next == x) break;  // down to the double's last bit
    if (!(std::isfinite(next) && next > lo && next < hi)) {
      previous_step = 0;
      previous_halley = false;
      x = lo + (hi - lo) / 2;
      continue;
    }
    const double step = std::fabs(next - x);
    const double scale = next - lo0 < hi0 - next ? next - lo0 : hi0 - next;
    const double ratio = step / previous_step;
    double predicted = step;  // the next step, from the order of convergence
    if (previous_step > 0)
      predicted = step * ratio * ratio * (halley && previous_halley ? ratio : 1);
    x = next;
    if (step <= kRoughConverged * scale || predicted <= kRoughPredicted * scale) break;
    previous_step = step;
    previous_halley = halley;
  }
  return {units.Back(x), units.Back(slope)};
}

// The double phase of a solve, or nothing where it does not apply: the
// equation and the start take the unknown in scaled units, `scaled_area` is
// the area (or missing area) it transforms.
template <class RoughEquation>
std::optional<RoughPoint> RoughSolve(const RoughUnits& units, const RoughEquation& equation,
                                     double scaled_area, Extended lo, Extended hi, double start_s,
                                     int& evaluations) {
  const double lo_s = units.Length(lo), hi_s = units.Length(hi);
  if (!RoughApplies(scaled_area, lo_s, hi_s, start_s)) return std::nullopt;
  return RoughIterate(equation, units, lo_s, hi_s, start_s, evaluations);
}

// The one exact evaluation after the double phase: a Newton step on the
// untransformed equation, whose residual (the exact area less the target,
// signed to increase in the unknown) and slope come from `probe_at`; should
// that slope not be positive, the double phase's stands in for it. Nothing
// when the step is too large to finish on.
template <class ExactProbe>
std::optional<Extended> FinalStep(const ExactProbe& probe_at, const RoughPoint& point, Extended lo,
                                  Extended hi, int& evaluations) {
  const Extended x = Inside(point.x, lo, hi);
  const Probe probe = probe_at(x);
  ++evaluations;
  if (probe.value == 0) return x;
  const Extended slope = probe.slope > 0 ? probe.slope : point.slope;
  if (!(std::isfinite(slope) && slope > 0)) return std::nullopt;
  const Extended next = x - probe.value / slope;
  const Extended scale = x - lo < hi - x ? x - lo : hi - x;
  if (std::isfinite(next) && std::fabs(next - x) <= kPolishLimit * scale) return next;
  return std::nullopt;
}

// The double phase and the one exact step that finishes it: the root when
// that step settles it, otherwise nothing, with `resume` set to where the
// double phase ended (if it ran) for the bracketed solve to start from.
template <class RoughEquation, class ExactProbe>
std::optional<Extended> RoughThenExact(const RoughUnits& units, const RoughEquation& rough_equation,
                                       const ExactProbe& exact_probe, double scaled_area,
                                       Extended lo, Extended hi, double start_s, int& evaluations,
                                       std::optional<Extended>& resume) {
  const std::optional<RoughPoint> rough =
      RoughSolve(units, rough_equation, scaled_area, lo, hi, start_s, evaluations);
  if (!rough) return std::nullopt;
  if (const std::optional<Extended> root = FinalStep(exact_probe, *rough, lo, hi, evaluations)) {
    return root;
  }
  resume = rough->x;
  return std::nullopt;
}

bool Positive(Extended x) noexcept { return std::isfinite(x) && x > 0; }

// A starting gap (from the tangency) for a lens of area `area`, whose chord
// grows like sqrt(8 rho g) near the tangency and never exceeds 2 * smallest.
// Two models overstate the area a gap gives, so inverted each understates
// the gap: the area (4/3) sqrt(2 rho) g^(3/2) of two parabolic segments, and
// the area of a band as wide as the widest chord; the larger of the two
// gaps is the closer start.
template <class Real>
Real TangencyGap(Real area, Real rho, Real smallest) noexcept {
  const Real parabolic = TwoThirds(3 * area / (4 * std::sqrt(2 * rho)));
  const Real band = area / (2 * smallest);
  return std::isfinite(parabolic) ? std::fmax(parabolic, band) : band;
}

}  // namespace

ExactSolution ExactDistance(Extended r1, Extended r2, Extended area) {
  if (!Positive(r1) || !Positive(r2)) return Refused(ExactOutcome::kInvalid, kBadRadii);
  if (!std::isfinite(area)) return Refused(ExactOutcome::kInvalid, kBadArea);
  if (area < 0) return Refused(ExactOutcome::kNoSolution, kNegativeArea);

  const Extended smaller = r2 < r1 ? r2 : r1;
  const LensSlopes whole = ExactLensWithChord(r1, r2, 0);  // the whole smaller circle
  const Extended full = whole.area;
  const Extended nested = std::fabs(r1 - r2);  // every distance up to this nests the circles
  const Extended apart = Checked(r1 + r2);     // every distance from this keeps them apart
  if (area > full) return Refused(ExactOutcome::kNoSolution, kAboveSmallerCircle);
  if (area == full) return nested == 0 ? Found(0, 0) : Interval(0, nested);
  if (area == 0) return Interval(apart, kInfinity);

  int evaluations = 0;
  // The residual target - A(d), which increases in d, and its slope, the chord.
  const auto exact_probe = [&](Extended d) {
    const LensSlopes lens = ExactLensWithChord(r1, r2, d);
    return Probe{(area - lens.area) - lens.area_low, lens.chord};
  };
  const RoughUnits units(r1 < r2 ? r2 : r1);
  const double r1_s = units.Length(r1), r2_s = units.Length(r2), area_s = units.Area(area);
  std::optional<Extended> rough_end;  // where the double phase ended, should the exact step fail
  if (area <= full / 2) {
    // Solve A^(2/3) = area^(2/3): near r1 + r2 it is linear in the gap.
    const double apart_s = units.Length(apart), smaller_s = units.Length(smaller);
    const double start_s = apart_s - TangencyGap(area_s, r1_s * (r2_s / apart_s), smaller_s);
    const double root_s = CubeRoot(area_s);
    const auto rough_equation = [&](double d) {
      const RoughLensSlopes lens = RoughLensWithChord(r1_s, r2_s, d);
      const double x = CubeRoot(lens.area);
      return RoughProbe{TwoThirdsProbe(area_s - lens.area, x, root_s, lens.chord),
                        TwoThirdsCurvature(x, lens.chord, lens.chord_slope, false), lens.chord};
    };
    if (const std::optional<Extended> d =
            RoughThenExact(units, rough_equation, exact_probe, area_s, nested, apart, start_s,
                           evaluations, rough_end)) {
      return Found(*d, evaluations);
    }
    const Extended rho = r1 * (r2 / apart);
    const Extended start =
        Inside(rough_end ? *rough_end : apart - TangencyGap(area, rho, smaller), nested, apart);
    const Extended target_root = CubeRoot(area);
    const auto equation = [&](Extended d, bool exact) {
      const LensSlopes lens = exact ? ExactLensWithChord(r1, r2, d) : FastLensWithChord(r1, r2, d);
      const Extended residual = (area - lens.area) - lens.area_low;
      return TwoThirdsProbe(residual, CubeRoot(lens.area), target_root, lens.chord);
    };
    return Found(SolveInBracket(equation, nested, apart, start, evaluations), evaluations);
  }
  // Solve (full - A)^(2/3) = (full - area)^(2/3): linear in d - |r1 - r2|.
  const Extended missing = (full - area) + whole.area_low;
  const double missing_s = units.Area(missing), root_s = CubeRoot(missing_s);
  const double nested_s = units.Length(nested), smaller_s = units.Length(smaller);
  const double rho_s = nested_s > 0 ? r1_s * (r2_s / nested_s) : kRoughInfinity;
  const double start_s = nested_s + TangencyGap(missing_s, rho_s, smaller_s);
  const double full_s = RoughLens(r1_s, r2_s, 0).area;
  const auto rough_equation = [&](double d) {
    const RoughLensSlopes lens = RoughLensWithChord(r1_s, r2_s, d);
    const double x = CubeRoot(full_s - lens.area);
    return RoughProbe{TwoThirdsProbe(area_s - lens.area, x, root_s, lens.chord),
                      TwoThirdsCurvature(x, lens.chord, lens.chord_slope, true), lens.chord};
  };
  if (const std::optional<Extended> d =
          RoughThenExact(units, rough_equation, exact_probe, missing_s, nested, apart, start_s,
                         evaluations, rough_end)) {
    return Found(*d, evaluations);
  }
  const Extended rho = nested > 0 ? r1 * (r2 / nested) : kInfinity;
  const Extended start =
      Inside(rough_end ? *rough_end : nested + TangencyGap(missing, rho, smaller), nested, apart);
  const Extended missing_root = CubeRoot(missing);
  const auto equation = [&](Extended d, bool exact) {
    const LensSlopes lens = exact ? ExactLensWithChord(r1, r2, d) : FastLensWithChord(r1, r2, d);
    const Extended gone = (full - lens.area) + (whole.area_low - lens.area_low);
    const Extended residual = (area - lens.area) - lens.area_low;
    return TwoThirdsProbe(residual, CubeRoot(gone), missing_root, lens.chord);
  };
  return Found(SolveInBracket(equation, nested, apart, start, evaluations), evaluations);
}

ExactSolution ExactRadius(Extended known, Extended d, Extended area) {
  if (!Positive(known)) return Refused(ExactOutcome::kInvalid, kBadKnownRadius);
  if (!(std::isfinite(d) && d >= 0)) return Refused(ExactOutcome::kInvalid, kBadDistance);
  if (!std::isfinite(area)) return Refused(ExactOutcome::kInvalid, kBadArea);
  if (area < 0) return Refused(ExactOutcome::kNoSolution, kNegativeArea);

  const LensSlopes whole = ExactLensWithChord(known, known, 0);  // the known circle
  const Extended full = whole.area;
  const Extended containing =
      Checked(d + known);  // from this radius on, the known circle is inside
  if (area > full) return Refused(ExactOutcome::kNoSolution, kAboveKnownCircle);
  if (area == full) return Interval(containing, kInfinity);
  if (area == 0) {
    if (d > known) return Interval(0, d - known);
    return Refused(ExactOutcome::kNoSolution, kAlwaysOverlap);
  }

  // A circle nested inside the known one covers pi r^2.
  const Extended quotient = area / kPi;
  Extended nested_radius = std::sqrt(quotient - quotient * (kPiLow / kPi));
  if (nested_radius == 0) nested_radius = std::numeric_limits<Extended>::denorm_min();
  if (ExactGaps(known, nested_radius, d).inner <= 0) return Found(nested_radius, 0);

  const Extended lo = std::fabs(d - known);
  int evaluations = 0;
  // The residual A(r) - target, which increases in r, and its slope, the
  // arc: the double phase's arc, one step behind, would cost a unit in the
  // last place where the arc varies on a scale far below the bracket's.
  const auto exact_probe = [&](Extended r) {
    const LensSlopes lens = ExactLens(known, r, d);
    return Probe{(lens.area - area) + lens.area_low, lens.arc2};
  };
  const RoughUnits units(known < d ? d : known);
  const double known_s = units.Length(known), d_s = units.Length(d), area_s = units.Area(area);
  if (area <= full / 2) {
    Extended guess = nested_radius;
    if (d > known) {
      const Extended apart = d - known;  // the radius at which the circles touch from outside
      const Extended rho = known * (apart / d);
      guess = apart + TangencyGap(area, rho, known < apart ? known : apart);
    }
    Extended start = Inside(guess, lo, containing);
    const double root_s = CubeRoot(area_s);
    const auto rough_equation = [&](double r) {
      const RoughLensSlopes lens = RoughLens(known_s, r, d_s);
      return RoughProbe{TwoThirdsProbe(lens.area - area_s, CubeRoot(lens.area), root_s, lens.arc2),
                        0, lens.arc2};
    };
    std::optional<Extended> rough_end;
    if (const std::optional<Extended> r =
            RoughThenExact(units, rough_equation, exact_probe, area_s, lo, containing,
                           units.Length(start), evaluations, rough_end)) {
      return Found(*r, evaluations);
    }
    if (rough_end) start = Inside(*rough_end, lo, containing);
    const Extended target_root = CubeRoot(area);
    const auto equation = [&](Extended r, bool exact) {
      const LensSlopes lens = exact ? ExactLens(known, r, d) : FastLens(known, r, d);
      const Extended residual = (lens.area - area) + lens.area_low;
      return TwoThirdsProbe(residual, CubeRoot(lens.area), target_root, lens.arc2);
    };
    return Found(SolveInBracket(equation, lo, containing, start, evaluations), evaluations);
  }
  const Extended missing = (full - area) + whole.area_low;
  const Extended rho = d > 0 ? known * (containing / d) : kInfinity;
  Extended start = Inside(containing - TangencyGap(missing, rho, known), lo, containing);
  const double missing_s = units.Area(missing), root_s = CubeRoot(missing_s);
  const double full_s = RoughLens(known_s, known_s, 0).area;
  const auto rough_equation = [&](double r) {
    const RoughLensSlopes lens = RoughLens(known_s, r, d_s);
    return RoughProbe{
        TwoThirdsProbe(lens.area - area_s, CubeRoot(full_s - lens.area), root_s, lens.arc2), 0,
        lens.arc2};
  };
  std::optional<Extended> rough_end;
  if (const std::optional<Extended> r =
          RoughThenExact(units, rough_equation, exact_probe, missing_s, lo, containing,
                         units.Length(start), evaluations, rough_end)) {
    return Found(*r, evaluations);
  }
  if (rough_end) start = Inside(*rough_end, lo, containing);
  const Extended missing_root = CubeRoot(missing);
  const auto equation = [&](Extended r, bool exact) {
    const LensSlopes lens = exact ? ExactLens(known, r, d) : FastLens(known, r, d);
    const Extended gone = (full - lens.area) + (whole.area_low - lens.area_low);
    const Extended residual = (lens.area - area) + lens.area_low;
    return TwoThirdsProbe(residual, CubeRoot(gone), missing_root, lens.arc2);
  };
  return Found(SolveInBracket(equation, lo, containing, start, evaluations), evaluations);
}
