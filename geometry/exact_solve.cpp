#include "geometry/exact_solve.h"

#include <cmath>
#include <limits>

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

// The equation's value and its slope at one trial value.
struct Probe {
  Extended value;
  Extended slope;
};

// a^(2/3): the near-tangency coordinate in which the area is nearly linear
// in the gap.
Extended TwoThirds(Extended a) noexcept {
  const Extended root = std::cbrt(a);
  return root * root;
}

// The cube root of a, a rounding below 0 counting as 0.
Extended CubeRoot(Extended a) noexcept { return std::cbrt(std::fmax(a, 0)); }

// The equation a^(2/3) = b^(2/3) at one trial value, from the residual a - b
// (which decides the sign, so a root of it is a root of the transformed
// equation), the cube roots x of a and y of b, and da/dx, the slope of a in
// the unknown: a^(2/3) - b^(2/3) = (a - b) (x + y) / (x^2 + x y + y^2)
// without cancelling, and its slope (2/3) a^(-1/3) da/dx.
// Where a rounds to 0 the transformed slope is infinite, and the equation is
// taken untransformed, a - b with slope da/dx: the same root, a finite step.
Probe TwoThirdsProbe(Extended residual, Extended x, Extended y, Extended slope) noexcept {
  if (x == 0) return Probe{residual, slope};
  const Extended spread = x * x + x * y + y * y;
  return Probe{residual * ((x + y) / spread), 2 * slope / (3 * x)};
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

// Iterates on the fast area, then makes one Newton step from the exact area
// at the point reached: the fast area's few units in the last place move
// the point by as little, so the step's own error is far below the last
// place. Should the step be large after all, the iteration starts again on
// the exact area alone.
template <class Equation>
Extended SolveInBracket(const Equation& equation, Extended lo, Extended hi, Extended start,
                        int& evaluations) {
  const Extended x = Iterate(equation, false, lo, hi, start, evaluations);
  const Probe probe = equation(x, true);
  ++evaluations;
  if (probe.value == 0) return x;
  if (std::isfinite(probe.slope) && probe.slope > 0) {
    const Extended next = x - probe.value / probe.slope;
    // Near a tangency what counts is the gap to the bracket's end, not the value.
    const Extended scale = std::fmin(x - lo, hi - x);
    if (std::isfinite(next) && std::fabs(next - x) <= kPolishLimit * scale) return next;
  }
  return Iterate(equation, true, lo, hi, x, evaluations);
}

bool Positive(Extended x) noexcept { return std::isfinite(x) && x > 0; }

// A starting gap (from the tangency) for a lens of area `area`, whose chord
// grows like sqrt(8 rho g) near the tangency and never exceeds 2 * smallest.
// Two models overstate the area a gap gives, so inverted each understates
// the gap: the area (4/3) sqrt(2 rho) g^(3/2) of two parabolic segments, and
// the area of a band as wide as the widest chord; the larger of the two
// gaps is the closer start.
Extended TangencyGap(Extended area, Extended rho, Extended smallest) noexcept {
  const Extended parabolic = TwoThirds(3 * area / (4 * std::sqrt(2 * rho)));
  const Extended band = area / (2 * smallest);
  return std::isfinite(parabolic) ? std::fmax(parabolic, band) : band;
}

}  // namespace

ExactSolution ExactDistance(Extended r1, Extended r2, Extended area) {
  if (!Positive(r1) || !Positive(r2)) return Refused(ExactOutcome::kInvalid, kBadRadii);
  if (!std::isfinite(area)) return Refused(ExactOutcome::kInvalid, kBadArea);
  if (area < 0) return Refused(ExactOutcome::kNoSolution, kNegativeArea);

  const Extended smaller = std::fmin(r1, r2);
  const LensSlopes whole = ExactLensWithChord(r1, r2, 0);  // the whole smaller circle
  const Extended full = whole.area;
  const Extended nested = std::fabs(r1 - r2);  // every distance up to this nests the circles
  const Extended apart = Checked(r1 + r2);     // every distance from this keeps them apart
  if (area > full) return Refused(ExactOutcome::kNoSolution, kAboveSmallerCircle);
  if (area == full) return nested == 0 ? Found(0, 0) : Interval(0, nested);
  if (area == 0) return Interval(apart, kInfinity);

  int evaluations = 0;
  Extended distance = 0;
  if (area <= full / 2) {
    // Solve A^(2/3) = area^(2/3): near r1 + r2 it is linear in the gap.
    const Extended target_root = CubeRoot(area);
    const auto equation = [&](Extended d, bool exact) {
      const LensSlopes lens = exact ? ExactLensWithChord(r1, r2, d) : FastLensWithChord(r1, r2, d);
      const Extended residual = (area - lens.area) - lens.area_low;
      return TwoThirdsProbe(residual, CubeRoot(lens.area), target_root, lens.chord);
    };
    const Extended rho = r1 * (r2 / apart);
    const Extended guess = apart - TangencyGap(area, rho, smaller);
    distance = SolveInBracket(equation, nested, apart, Inside(guess, nested, apart), evaluations);
  } else {
    // Solve (full - A)^(2/3) = (full - area)^(2/3): linear in d - |r1 - r2|.
    const Extended missing = (full - area) + whole.area_low;
    const Extended missing_root = CubeRoot(missing);
    const auto equation = [&](Extended d, bool exact) {
      const LensSlopes lens = exact ? ExactLensWithChord(r1, r2, d) : FastLensWithChord(r1, r2, d);
      const Extended gone = (full - lens.area) + (whole.area_low - lens.area_low);
      const Extended residual = (area - lens.area) - lens.area_low;
      return TwoThirdsProbe(residual, CubeRoot(gone), missing_root, lens.chord);
    };
    const Extended rho = nested > 0 ? r1 * (r2 / nested) : kInfinity;
    const Extended guess = nested + TangencyGap(missing, rho, smaller);
    distance = SolveInBracket(equation, nested, apart, Inside(guess, nested, apart), evaluations);
  }
  return Found(distance, evaluations);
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
  Extended radius = 0;
  if (area <= full / 2) {
    const Extended target_root = CubeRoot(area);
    const auto equation = [&](Extended r, bool exact) {
      const LensSlopes lens = exact ? ExactLens(known, r, d) : FastLens(known, r, d);
      const Extended residual = (lens.area - area) + lens.area_low;
      return TwoThirdsProbe(residual, CubeRoot(lens.area), target_root, lens.arc2);
    };
    Extended guess = nested_radius;
    if (d > known) {
      const Extended apart = d - known;  // the radius at which the circles touch from outside
      const Extended rho = known * (apart / d);
      guess = apart + TangencyGap(area, rho, std::fmin(known, apart));
    }
    radius = SolveInBracket(equation, lo, containing, Inside(guess, lo, containing), evaluations);
  } else {
    const Extended missing = (full - area) + whole.area_low;
    const Extended missing_root = CubeRoot(missing);
    const auto equation = [&](Extended r, bool exact) {
      const LensSlopes lens = exact ? ExactLens(known, r, d) : FastLens(known, r, d);
      const Extended gone = (full - lens.area) + (whole.area_low - lens.area_low);
      const Extended residual = (lens.area - area) + lens.area_low;
      return TwoThirdsProbe(residual, CubeRoot(gone), missing_root, lens.arc2);
    };
    const Extended rho = d > 0 ? known * (containing / d) : kInfinity;
    const Extended guess = containing - TangencyGap(missing, rho, known);
    radius = SolveInBracket(equation, lo, containing, Inside(guess, lo, containing), evaluations);
  }
  return Found(radius, evaluations);
}
