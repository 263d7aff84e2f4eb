#include "geometry/exact_solve.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "geometry/exact_area.h"
#include "geometry/exact_iteration.h"
#include "geometry/exact_phases.h"
#include "geometry/exact_scaling.h"
#include "geometry/exact_sides.h"
#include "geometry/exact_starts.h"
#include "geometry/fast_area.h"
#include "geometry/rough_lens.h"
#include "numeric/arith_fault.h"
#include "numeric/checked.h"

namespace {

using exact_iteration::Probe;
using exact_phases::RoughUnits;
using exact_sides::CirclePlacement;
using exact_sides::EnclosedStep;
using exact_sides::LensAlong;
using exact_sides::Residual;
using exact_sides::RoughAlong;
using exact_sides::Side;
using exact_sides::Unknown;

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

// The distance d between the centres of circles of radii r1 and r2: the
// area falls as d grows, at the rate of the chord, from the whole smaller
// circle at `nested` = |r1 - r2| to nothing at `apart` = r1 + r2.
struct DistanceUnknown : Unknown {
  static constexpr bool kAreaGrows = false;
  Extended r1, r2, smaller;
  double r1_s, r2_s;

  RoughAlong RoughAt(double d) const noexcept {
    const RoughLensSlopes lens = RoughLensWithChord(r1_s, r2_s, d);
    return {lens.area, lens.chord, lens.chord_slope};
  }
  LensAlong At(Extended d, bool exact) const {
    const LensSlopes lens =
        exact ? Bounded<ExactLensWithChord>(r1, r2, d) : Bounded<FastLensWithChord>(r1, r2, d);
    return {lens.area, lens.area_low, lens.chord};
  }
  // The residual target - A(d) and its slope, the chord.
  Probe ExactProbe(Extended d) const {
    const LensSlopes lens = Bounded<ExactLensWithChord>(r1, r2, d);
    return Probe{Residual<kAreaGrows>(area, lens.area, lens.area_low), lens.chord};
  }
  std::optional<Extended> CertifiedStep(Extended d, Extended low, Extended high) const noexcept {
    const std::optional<AreaEnclosure> lens = EnclosedLensWithChord(r1, r2, d);
    return EnclosedStep<kAreaGrows>(lens, area, lens ? lens->chord : 0, d, low, high);
  }
  // Where the double phase starts (in scaled units) and, without it, the
  // extended phase, for the side's target: the area, or the missing area.
  template <Side kSide>
  double RoughStart(double target_s) const noexcept {
    const double smaller_s = circle_s;
    if constexpr (kSide == Side::kLens) {
      return exact_starts::TangentDistanceStart(r1_s, r2_s, units.Length(hi), smaller_s, target_s);
    } else {
      return exact_starts::NestedDistanceStart(r1_s, r2_s, units.Length(lo), smaller_s, target_s);
    }
  }
  template <Side kSide>
  Extended Start(Extended target) const noexcept {
    if constexpr (kSide == Side::kLens) {
      return exact_starts::TangentDistanceStart(r1, r2, hi, smaller, target);
    } else {
      return exact_starts::NestedDistanceStart(r1, r2, lo, smaller, target);
    }
  }
};

// The radius r of a circle centred d from the centre of a circle of radius
// `known`: the area grows with r, at the rate of circle r's arc inside the
// known circle, from nothing at lo = |d - known| to the whole known circle
// at hi = d + known.
struct RadiusUnknown : Unknown {
  static constexpr bool kAreaGrows = true;
  Extended known, d;
  double d_s;
  double nested_s;  // the radius of the circle of the area, scaled
  bool outside;     // the centre outside the known circle

  // The arc's own slope in r, for Halley's step: the arc is 2 r theta, with
  // theta circle 2's half-angle, whose slope is -(c / d + c') / (2 r) for
  // the chord c and its slope c'.
  RoughAlong RoughAt(double r) const noexcept {
    const RoughLensSlopes lens = RoughLensWithArc2(circle_s, r, d_s);
    return {lens.area, lens.arc2, lens.arc2 / r - lens.chord / d_s - lens.chord_slope};
  }
  LensAlong At(Extended r, bool exact) const {
    const LensSlopes lens =
        exact ? Bounded<ExactLens>(known, r, d) : Bounded<FastLens>(known, r, d);
    return {lens.area, lens.area_low, lens.arc2};
  }
  // The residual A(r) - target and its slope, the arc, worked out in
  // doubles at the very point (the double phase's last arc, one step behind,
  // would cost a unit in the last place where the arc varies on a scale far
  // below the bracket's): the slope the certified step takes too, so that
  // the two give the same step.
  Extended ArcAt(Extended r) const noexcept {
    return units.Back(RoughArc2(circle_s, units.Length(r), d_s));
  }
  Probe ExactProbe(Extended r) const {
    const Extended arc = ArcAt(r);
    const LensSlopes lens = Bounded<ExactLensWithChord>(known, r, d);
    return Probe{Residual<kAreaGrows>(area, lens.area, lens.area_low), arc};
  }
  // As for the distance. Its slope, the arc, steers a step far below the
  // last place: the double phase's arc at the same point, as accurate as the
  // full evaluation's own (about 1e-16), serves as well at a fraction of the
  // cost.
  std::optional<Extended> CertifiedStep(Extended r, Extended low, Extended high) const noexcept {
    const Extended arc = ArcAt(r);  // taken beside the area's
    return EnclosedStep<kAreaGrows>(EnclosedLensWithChord(known, r, d), area, arc, r, low, high);
  }
  template <Side kSide>
  double RoughStart(double target_s) const noexcept {
    const double known_s = circle_s;
    if constexpr (kSide == Side::kLens) {
      return outside ? exact_starts::OutsideRadiusStart(known_s, d_s, target_s)
                     : exact_starts::InsideRadiusStart(known_s, d_s, target_s, nested_s);
    } else {
      return exact_starts::MissingRadiusStart(known_s, d_s, target_s);
    }
  }
  template <Side kSide>
  Extended Start(Extended target) const noexcept {
    if constexpr (kSide == Side::kLens) {
      return outside ? exact_starts::OutsideRadiusStart(known, d, target)
                     : exact_starts::InsideRadiusStart(known, d, target,
                                                       exact_starts::NestedRadius(target));
    } else {
      return exact_starts::MissingRadiusStart(known, d, target);
    }
  }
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

  const RoughUnits units(r1 < r2 ? r2 : r1);
  const double r1_s = units.Length(r1), r2_s = units.Length(r2), area_s = units.Area(area);
  const double smaller_s = r2_s < r1_s ? r2_s : r1_s;
  const DistanceUnknown unknown{
      {area, nested, apart, units, area_s, smaller_s}, r1, r2, smaller, r1_s, r2_s};
  int evaluations = 0;
  const Extended root = exact_sides::SolveAlong(unknown, circle, evaluations);
  return Found(root, evaluations);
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
    const Extended nested_radius = exact_starts::NestedRadius(area);
    if (ExactGaps(known, nested_radius, d).inner <= 0) return Found(nested_radius, 0);
  }

  const RadiusUnknown unknown{{area, std::fabs(d - known), containing, units, area_s, known_s},
                              known,
                              d,
                              d_s,
                              nested_s,
                              d > known};
  int evaluations = 0;
  const Extended root = exact_sides::SolveAlong(unknown, circle, evaluations);
  return Found(root, evaluations);
}

// Each solver as it is where the problem sits comfortably in the range
// (the common case, told by comparisons alone), and otherwise on the
// problem scaled by a power of two (geometry/exact_scaling.h).
using exact_scaling::ComfortableArea;
using exact_scaling::ComfortableLength;
using exact_scaling::ProblemScale;
using exact_scaling::Unscaled;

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
