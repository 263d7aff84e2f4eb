#include "geometry/exact_solve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <type_traits>

#include "geometry/exact_area.h"
#include "geometry/exact_iteration.h"
#include "geometry/exact_phases.h"
#include "geometry/fast_area.h"
#include "geometry/rough_lens.h"
#include "numeric/arith_fault.h"
#include "numeric/checked.h"
#include "numeric/extended_bits.h"

namespace {

using exact_iteration::CubeRoot;
using exact_iteration::CubeRootOf;
using exact_iteration::Inside;
using exact_iteration::Probe;
using exact_iteration::TwoThirds;
using exact_iteration::TwoThirdsProbe;
using exact_phases::MakeRoughProbe;
using exact_phases::Path;
using exact_phases::RoughUnits;
using exact_phases::TwoThirdsCurvature;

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

ExactSolution Above(Extended most, const char* reason) {
  ExactSolution s = Refused(ExactOutcome::kNoSolution, reason);
  s.above_most = true;
  s.most = most;
  return s;
}

bool Positive(Extended x) noexcept { return std::isfinite(x) && x > 0; }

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

// A lens evaluation for an iteration: an area past the extended range counts
// as infinite, so that the iteration steps back from it instead of stopping.
template <LensSlopes (*kLens)(Extended, Extended, Extended)>
LensSlopes Bounded(Extended a, Extended b, Extended c) {
  try {
    return kLens(a, b, c);
  } catch (const ArithFault&) {
    LensSlopes lens;
    lens.area = kInfinity;
    return lens;
  }
}

// The whole circle of radius r, pi r^2, as the lens gives it for nested
// circles (the bound "the whole smaller circle" of the answers and the
// messages); past the extended range it counts as infinite, as in Bounded.
// The pair of extended reals that forms it holds r from 2^-8000 to below
// 2^8001, where the plain product lies within 4 units in the last place.
constexpr Extended kPairCircleFloor = 0x1p-8000L;
constexpr Extended kPairCircleCeiling = 0x1p8001L;

bool InPairCircleReach(Extended r) noexcept {
  return r >= kPairCircleFloor && r < kPairCircleCeiling;
}

LensSlopes WholeCircle(Extended r) {
  try {
    return ExactCircleArea(r);
  } catch (const ArithFault&) {
    LensSlopes lens;
    lens.area = kInfinity;
    return lens;
  }
}

// Where an area lies against the whole circle of radius r and half of it.
// The product of pairs costs more than a step of the double phase, so most
// areas are placed by the plain product pi r^2, within 4 units in the last
// place of the bound where the pair holds it, and the bound is formed only
// for an area that may reach it, for one near half of it, and where the
// extended phase asks for it.
class CirclePlacement {
 public:
  CirclePlacement(Extended r, Extended area) noexcept : r_(r), area_(area) {
    if (InPairCircleReach(r)) {
      const Extended plain = kPi * r * r;
      below_ = area < plain * (1 - kMargin);
      below_half_ = area < plain * (0.5L - kMargin);
      above_half_ = area > plain * (0.5L + kMargin);
    }
  }
  // Whether the area lies below the bound (then it neither reaches nor
  // exceeds it; otherwise Whole decides).
  bool Below() const noexcept { return below_; }
  // Whether the area is at most half the bound.
  bool AtMostHalf() { return below_half_ || (!above_half_ && area_ <= Whole().area / 2); }
  const LensSlopes& Whole() {
    if (!whole_) whole_ = WholeCircle(r_);
    return *whole_;
  }

 private:
  static constexpr Extended kMargin = 0x1p-56L;
  Extended r_, area_;
  bool below_ = false, below_half_ = false, above_half_ = false;
  std::optional<LensSlopes> whole_;
};

ExactSolution SolveDistance(Extended r1, Extended r2, Extended area) {
  if (!Positive(r1) || !Positive(r2)) return Refused(ExactOutcome::kInvalid, kBadRadii);
  if (!std::isfinite(area)) return Refused(ExactOutcome::kInvalid, kBadArea);
  if (area < 0) return Refused(ExactOutcome::kNoSolution, kNegativeArea);

  const Extended smaller = r2 < r1 ? r2 : r1;
  const Extended nested = std::fabs(r1 - r2);  // every distance up to this nests the circles
  const Extended apart = Checked(r1 + r2);     // every distance from this keeps them apart
  CirclePlacement circle(smaller, area);       // the whole smaller circle
  if (!circle.Below()) {
    const Extended full = circle.Whole().area;
    if (area > full) return Above(full, kAboveSmallerCircle);
    if (area == full) return nested == 0 ? Found(0, 0) : Interval(0, nested);
  }
  if (area == 0) return Interval(apart, kInfinity);

  int evaluations = 0;
  // The residual target - A(d), which increases in d, and its slope, the chord.
  const auto exact_probe = [&](Extended d) {
    const LensSlopes lens = Bounded<ExactLensWithChord>(r1, r2, d);
    return Probe{(area - lens.area) - lens.area_low, lens.chord};
  };
  // The exact step from the exact area's fast path: the residual enclosed
  // from its enclosure of the area (target - A is exact, A within a factor
  // 1.5 of the target, so the probe's value is target - A rounded once).
  const auto certified_step = [&](Extended d, Extended lo, Extended hi) -> std::optional<Extended> {
    const std::optional<AreaEnclosure> lens = EnclosedLensWithChord(r1, r2, d);
    if (!lens || !(lens->rounded >= 0.75L * area && lens->rounded <= 1.5L * area)) {
      return std::nullopt;
    }
    const Extended middle = (area - lens->rounded) - lens->rest;  // within 2^-64 of its value
    const Extended reach = 2 * lens->bound + std::fabs(middle) * 0x1p-62L;
    return exact_phases::CertifiedStep(middle - reach, middle + reach, lens->chord, d, lo, hi);
  };
  const RoughUnits units(r1 < r2 ? r2 : r1);
  const double r1_s = units.Length(r1), r2_s = units.Length(r2), area_s = units.Area(area);
  const double smaller_s = r2_s < r1_s ? r2_s : r1_s;
  if (circle.AtMostHalf()) {
    // Solve A^(2/3) = area^(2/3): near r1 + r2 it is linear in the gap.
    const double apart_s = units.Length(apart);
    const double start_s = apart_s - TangencyGap(area_s, r1_s * (r2_s / apart_s), smaller_s);
    const double root_s = CubeRoot(area_s);
    const auto rough_equation = [&](double d) {
      const RoughLensSlopes lens = RoughLensWithChord(r1_s, r2_s, d);
      const double x = CubeRoot(lens.area);
      return MakeRoughProbe(TwoThirdsProbe(area_s - lens.area, x, root_s, lens.chord),
                            TwoThirdsCurvature(x, lens.chord, lens.chord_slope, false), lens.chord);
    };
    // The extended phase's equation, made only where that phase runs.
    const auto equation = [&] {
      const Extended target_root = CubeRoot(area);
      return [&, target_root](Extended d, bool exact) {
        const LensSlopes lens =
            exact ? Bounded<ExactLensWithChord>(r1, r2, d) : Bounded<FastLensWithChord>(r1, r2, d);
        const Extended residual = (area - lens.area) - lens.area_low;
        return TwoThirdsProbe(residual, CubeRoot(lens.area), target_root, lens.chord);
      };
    };
    const auto start = [&] { return apart - TangencyGap(area, r1 * (r2 / apart), smaller); };
    const Path path{units, nested, apart, area_s, start_s};
    const Extended root = exact_phases::Solve(path, rough_equation, certified_step, exact_probe,
                                              equation, start, evaluations);
    return Found(root, evaluations);
  }
  // Solve (full - A)^(2/3) = (full - area)^(2/3): linear in d - |r1 - r2|.
  // The double phase takes the whole circle as its rough lens has it, so
  // that the area it misses and the one asked for are measured alike.
  const double full_s = std::numbers::pi * smaller_s * smaller_s;
  const double missing_s = full_s - area_s, root_s = CubeRoot(missing_s);
  const double nested_s = units.Length(nested);
  const double rho_s = nested_s > 0 ? r1_s * (r2_s / nested_s) : kRoughInfinity;
  const double start_s = nested_s + TangencyGap(missing_s, rho_s, smaller_s);
  const auto rough_equation = [&](double d) {
    const RoughLensSlopes lens = RoughLensWithChord(r1_s, r2_s, d);
    const double x = CubeRoot(full_s - lens.area);
    return MakeRoughProbe(TwoThirdsProbe(area_s - lens.area, x, root_s, lens.chord),
                          TwoThirdsCurvature(x, lens.chord, lens.chord_slope, true), lens.chord);
  };
  // The missing area to the last bits, for the extended phase.
  const auto missing = [&] { return (circle.Whole().area - area) + circle.Whole().area_low; };
  // The extended phase's equation, made only where that phase runs.
  const auto equation = [&] {
    const LensSlopes whole = circle.Whole();
    const Extended missing_root = CubeRoot(missing());
    return [&, whole, missing_root](Extended d, bool exact) {
      const LensSlopes lens =
          exact ? Bounded<ExactLensWithChord>(r1, r2, d) : Bounded<FastLensWithChord>(r1, r2, d);
      const Extended gone = (whole.area - lens.area) + (whole.area_low - lens.area_low);
      const Extended residual = (area - lens.area) - lens.area_low;
      return TwoThirdsProbe(residual, CubeRoot(gone), missing_root, lens.chord);
    };
  };
  const auto start = [&] {
    const Extended rho = nested > 0 ? r1 * (r2 / nested) : kInfinity;
    return nested + TangencyGap(missing(), rho, smaller);
  };
  const Path path{units, nested, apart, missing_s, start_s};
  const Extended root = exact_phases::Solve(path, rough_equation, certified_step, exact_probe,
                                            equation, start, evaluations);
  return Found(root, evaluations);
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

// The radius of the circle whose area is `area`, to the last bits (the
// smallest positive value where that underflows).
Extended NestedRadius(Extended area) noexcept {
  const Extended quotient = area / kPi;
  const Extended radius = std::sqrt(quotient - quotient * (kPiLow / kPi));
  return radius > 0 ? radius : std::numeric_limits<Extended>::denorm_min();
}

ExactSolution SolveRadius(Extended known, Extended d, Extended area) {
  if (!Positive(known)) return Refused(ExactOutcome::kInvalid, kBadKnownRadius);
  if (!(std::isfinite(d) && d >= 0)) return Refused(ExactOutcome::kInvalid, kBadDistance);
  if (!std::isfinite(area)) return Refused(ExactOutcome::kInvalid, kBadArea);
  if (area < 0) return Refused(ExactOutcome::kNoSolution, kNegativeArea);

  const Extended containing =
      Checked(d + known);               // from this radius on, the known circle is inside
  CirclePlacement circle(known, area);  // the known circle
  if (!circle.Below()) {
    const Extended full = circle.Whole().area;
    if (area > full) return Above(full, kAboveKnownCircle);
    if (area == full) return Interval(containing, kInfinity);
  }
  if (area == 0) {
    if (d > known) return Interval(0, d - known);
    return Refused(ExactOutcome::kNoSolution, kAlwaysOverlap);
  }

  // A circle nested inside the known one covers pi r^2: where the circle of
  // that area fits inside, its radius is the answer. Most areas are far too
  // large for that, which the double phase's scaled doubles tell (within a
  // few units of 2^-53 of the lengths) without the extended root.
  const RoughUnits units(known < d ? d : known);
  const double known_s = units.Length(known), d_s = units.Length(d), area_s = units.Area(area);
  const double nested_s = std::sqrt(area_s / std::numbers::pi);
  const bool pokes_out = area_s >= std::numeric_limits<double>::min() && area_s < kRoughInfinity &&
                         nested_s - (known_s - d_s) > 0x1p-40 * (known_s + d_s);
  if (!pokes_out) {
    const Extended nested_radius = NestedRadius(area);
    if (ExactGaps(known, nested_radius, d).inner <= 0) return Found(nested_radius, 0);
  }

  const Extended lo = std::fabs(d - known);
  int evaluations = 0;
  // The residual A(r) - target, which increases in r, and its slope, the
  // arc, worked out in doubles at the very point (the double phase's last
  // arc, one step behind, would cost a unit in the last place where the arc
  // varies on a scale far below the bracket's): the slope the certified step
  // takes too, so that the two give the same step.
  const auto arc_at = [&](Extended r) {
    return units.Back(RoughArc2(known_s, units.Length(r), d_s));
  };
  const auto exact_probe = [&](Extended r) {
    const Extended arc = arc_at(r);
    const LensSlopes lens = Bounded<ExactLensWithChord>(known, r, d);
    return Probe{(lens.area - area) + lens.area_low, arc};
  };
  // The exact step from the exact area's fast path, as for the distance: the
  // residual A - target is exact where A is within a factor 1.5 of it. Its
  // slope, the arc, steers a step far below the last place: the double
  // phase's arc at the same point, as accurate as the full evaluation's own
  // (about 1e-16), serves as well at a fraction of the cost.
  const auto certified_step = [&](Extended r, Extended low,
                                  Extended high) -> std::optional<Extended> {
    const Extended arc = arc_at(r);  // taken beside the area's
    const std::optional<AreaEnclosure> lens = EnclosedLensWithChord(known, r, d);
    if (!lens || !(lens->rounded >= 0.75L * area && lens->rounded <= 1.5L * area)) {
      return std::nullopt;
    }
    const Extended middle = (lens->rounded - area) + lens->rest;  // within 2^-64 of its value
    const Extended reach = 2 * lens->bound + std::fabs(middle) * 0x1p-62L;
    return exact_phases::CertifiedStep(middle - reach, middle + reach, arc, r, low, high);
  };
  // The arc's own slope in r, for Halley's step: the arc is 2 r theta, with
  // theta circle 2's half-angle, whose slope is -(c / d + c') / (2 r) for
  // the chord c and its slope c'.
  const auto arc_slope = [&](double r, const RoughLensSlopes& lens) {
    return lens.arc2 / r - lens.chord / d_s - lens.chord_slope;
  };
  if (circle.AtMostHalf()) {
    const bool outside = d > known;
    const double start_s = outside ? OutsideRadiusStart(known_s, d_s, area_s)
                                   : InsideRadiusStart(known_s, d_s, area_s, nested_s);
    const double root_s = CubeRoot(area_s);
    const auto rough_equation = [&](double r) {
      const RoughLensSlopes lens = RoughLensWithArc2(known_s, r, d_s);
      const double x = CubeRoot(lens.area);
      return MakeRoughProbe(TwoThirdsProbe(lens.area - area_s, x, root_s, lens.arc2),
                            TwoThirdsCurvature(x, lens.arc2, arc_slope(r, lens), true), lens.arc2);
    };
    // The extended phase's equation, made only where that phase runs.
    const auto equation = [&] {
      const Extended target_root = CubeRoot(area);
      return [&, target_root](Extended r, bool exact) {
        const LensSlopes lens =
            exact ? Bounded<ExactLens>(known, r, d) : Bounded<FastLens>(known, r, d);
        const Extended residual = (lens.area - area) + lens.area_low;
        return TwoThirdsProbe(residual, CubeRoot(lens.area), target_root, lens.arc2);
      };
    };
    const auto start = [&] {
      return outside ? OutsideRadiusStart(known, d, area)
                     : InsideRadiusStart(known, d, area, NestedRadius(area));
    };
    const Path path{units, lo, containing, area_s, start_s};
    const Extended root = exact_phases::Solve(path, rough_equation, certified_step, exact_probe,
                                              equation, start, evaluations);
    return Found(root, evaluations);
  }
  // The double phase takes the known circle as its rough lens has it, as
  // for the distance.
  const double full_s = std::numbers::pi * known_s * known_s;
  const double missing_s = full_s - area_s, root_s = CubeRoot(missing_s);
  const double start_s = MissingRadiusStart(known_s, d_s, missing_s);
  const auto rough_equation = [&](double r) {
    const RoughLensSlopes lens = RoughLensWithArc2(known_s, r, d_s);
    const double x = CubeRoot(full_s - lens.area);
    return MakeRoughProbe(TwoThirdsProbe(lens.area - area_s, x, root_s, lens.arc2),
                          TwoThirdsCurvature(x, lens.arc2, arc_slope(r, lens), false), lens.arc2);
  };
  // The missing area to the last bits, for the extended phase.
  const auto missing = [&] { return (circle.Whole().area - area) + circle.Whole().area_low; };
  // The extended phase's equation, made only where that phase runs.
  const auto equation = [&] {
    const LensSlopes whole = circle.Whole();
    const Extended missing_root = CubeRoot(missing());
    return [&, whole, missing_root](Extended r, bool exact) {
      const LensSlopes lens =
          exact ? Bounded<ExactLens>(known, r, d) : Bounded<FastLens>(known, r, d);
      const Extended gone = (whole.area - lens.area) + (whole.area_low - lens.area_low);
      const Extended residual = (lens.area - area) + lens.area_low;
      return TwoThirdsProbe(residual, CubeRoot(gone), missing_root, lens.arc2);
    };
  };
  const auto start = [&] { return MissingRadiusStart(known, d, missing()); };
  const Path path{units, lo, containing, missing_s, start_s};
  const Extended root = exact_phases::Solve(path, rough_equation, certified_step, exact_probe,
                                            equation, start, evaluations);
  return Found(root, evaluations);
}

// Where a problem sits in the extended range: the exponents of its larger
// and smaller length (0 taken as absent) and of its area (absent for 0).
constexpr int kComfortableLength = 8000;  // squares and sums stay far inside the range
constexpr int kComfortableArea = 16000;
constexpr int kLengthCeiling = 16000;  // scaled lengths stay below 2^this
constexpr int kAreaReach = 16300;      // scaled areas stay normal and finite
constexpr int kNormalFloor = -16382;   // the exponent of the smallest normal extended real

// Lengths and areas in the comfortable range (the exponents above), by
// comparisons, which spare the common problem reading the exponents' bytes
// (that waits for their stores): a problem of such lengths (d may be 0) and
// area is solved as it is, ProblemScale giving 0.
static_assert(kComfortableLength == 8000 && kComfortableArea == 16000);
bool ComfortableLength(Extended x) noexcept { return x >= 0x1p-8000L && x < 0x1p8001L; }
bool ComfortableArea(Extended a) noexcept { return a >= 0x1p-16000L && a < 0x1p16001L; }

// The power of two 2^k by which the solver takes the lengths of a problem
// (and 2^2k its area), so that every length stays exact and the area normal:
// the largest length near 1, or as near as keeps the area normal. 0 where
// the problem sits comfortably in the range as it is.
int ProblemScale(Extended a, Extended b, Extended area) noexcept {
  const Extended larger = a < b ? b : a;
  const Extended smaller = a < b ? a : b;
  const int top = BinaryExponent(larger);
  const int bottom = smaller > 0 ? BinaryExponent(smaller) : top;
  const bool has_area = area > 0;
  const int area_exponent = has_area ? BinaryExponent(area) : 0;
  if (top <= kComfortableLength && bottom >= -kComfortableLength &&
      (!has_area || (area_exponent >= -kComfortableArea && area_exponent <= kComfortableArea))) {
    return 0;
  }
  // Scaling down keeps a length exact while it stays normal, and up while
  // it stays below the ceiling; lengths as they came are always exact.
  int lo = std::min(0, kNormalFloor - bottom), hi = std::max(0, kLengthCeiling - top);
  if (has_area) {
    const int area_lo = (-kAreaReach - area_exponent + 1) / 2;
    const int area_hi = (kAreaReach - area_exponent) / 2;
    // Where no scaling suits both, the lengths' exactness comes first and
    // the area comes as near the normal range as they allow.
    if (area_lo > hi) return hi;
    if (area_hi < lo) return lo;
    lo = std::max(lo, area_lo);
    hi = std::min(hi, area_hi);
  }
  return std::clamp(-top, lo, hi);
}

// A solution of the scaled problem in the problem's own units; an answer
// past the extended range there is a fault.
ExactSolution Unscaled(ExactSolution s, int k) {
  const bool unbounded = std::isinf(s.upper);
  s.value = std::ldexp(s.value, -k);
  s.upper = std::ldexp(s.upper, -k);
  s.most = std::ldexp(s.most, -2 * k);
  const bool answered = s.outcome == ExactOutcome::kFound || s.outcome == ExactOutcome::kInterval;
  if (answered && (std::isinf(s.value) || (std::isinf(s.upper) && !unbounded)))
    throw ArithFault(FaultKind::kOverflow);
  return s;
}

}  // namespace

ExactSolution ExactDistance(Extended r1, Extended r2, Extended area) {
  if (ComfortableLength(r1) && ComfortableLength(r2) && ComfortableArea(area)) {
    return SolveDistance(r1, r2, area);
  }
  if (!Positive(r1) || !Positive(r2) || !std::isfinite(area) || !(area > 0))
    return SolveDistance(r1, r2, area);
  const int k = ProblemScale(r1, r2, area);
  if (k == 0) return SolveDistance(r1, r2, area);
  return Unscaled(SolveDistance(std::ldexp(r1, k), std::ldexp(r2, k), std::ldexp(area, 2 * k)), k);
}

ExactSolution ExactRadius(Extended known, Extended d, Extended area) {
  if (ComfortableLength(known) && (d == 0 || ComfortableLength(d)) && ComfortableArea(area)) {
    return SolveRadius(known, d, area);
  }
  if (!Positive(known) || !(std::isfinite(d) && d >= 0) || !std::isfinite(area) || !(area > 0))
    return SolveRadius(known, d, area);
  const int k = ProblemScale(known, d, area);
  if (k == 0) return SolveRadius(known, d, area);
  return Unscaled(SolveRadius(std::ldexp(known, k), std::ldexp(d, k), std::ldexp(area, 2 * k)), k);
}
