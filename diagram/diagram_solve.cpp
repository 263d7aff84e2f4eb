#include "diagram/diagram_solve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/exact_area.h"
#include "geometry/exact_solve.h"
#include "numeric/arith_fault.h"
#include "numeric/round_trip_text.h"

namespace {

constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
// sqrt(pi) rounded to extended, for radii of sizes so small that size / pi
// would lose bits as a subnormal.
constexpr Extended kSqrtPi = 1.77245385090551602729816748334114518L;
constexpr Extended kSmallestNormal = std::numeric_limits<Extended>::min();

// sqrt(size / pi) within about one unit in the last place.
Extended RadiusOf(Extended size) {
  if (size < 4 * kSmallestNormal) return std::sqrt(size) / kSqrtPi;
  return std::sqrt(size / kPi);
}

const char* CheckSizes(const DiagramSizes& s) {
  if (!std::isfinite(s.size1) || !std::isfinite(s.size2) || !std::isfinite(s.overlap))
    return "the sizes must be finite numbers";
  if (!(s.size1 > 0 && s.size2 > 0)) return "the sizes must be positive";
  if (!(s.overlap >= 0)) return "the overlap must not be negative";
  if (!std::isfinite(s.gap) || !(s.gap >= 0)) return "the gap must be a finite number, 0 or more";
  return nullptr;
}

// The distance r1 + r2 rounded up if need be, so that the circles share
// nothing but, for no gap, the one point where they touch.
Extended TouchingOutside(Extended r1, Extended r2, Extended gap) {
  Extended d = r1 + r2 + gap;
  while (ExactGaps(r1, r2, d).outer > 0) d = std::nextafter(d, kInfinity);
  return d;
}

// |r1 - r2| rounded down if need be, so that the smaller circle lies wholly
// inside the larger and touches it.
Extended TouchingInside(Extended r1, Extended r2) {
  Extended d = std::fabs(r1 - r2);
  while (d > 0 && ExactGaps(r1, r2, d).inner > 0) d = std::nextafter(d, Extended(0));
  return d;
}

// Where two circles that truly cross meet: x from the centres' offsets,
// kept free of overflow for huge radii, y half the exact common chord.
// One exact evaluation gives the overlap and the chord.
void CrossingPoints(Diagram& g) {
  const LensSlopes lens = ExactLensWithChord(g.r1, g.r2, g.d);
  const Extended half_chord = lens.chord / 2;
  const Extended x = g.d / 2 + (g.r1 - g.r2) * ((g.r1 + g.r2) / (2 * g.d));
  g.points = {{x, half_chord}, {x, -half_chord}};
  g.overlap = lens.area;
}

// A lens's distance: the exact solve, or touching from inside when the
// overlap lies within rounding of the smaller circle's area as held.
Extended LensDistance(Extended r1, Extended r2, Extended overlap) {
  const ExactSolution s = ExactDistance(r1, r2, overlap);
  if (s.outcome == ExactOutcome::kFound) return s.value;
  return TouchingInside(r1, r2);
}

void Place(Diagram& g) {
  const DiagramSizes& s = g.sizes;
  const Extended smaller = std::min(s.size1, s.size2);
  if (s.overlap == 0) {
    g.kind = DiagramCase::kApart;
    g.d = TouchingOutside(g.r1, g.r2, s.gap);
    g.d_low = TouchingOutside(g.r1, g.r2, 0);
    g.d_high = kInfinity;
    if (g.d == g.d_low) g.points = {{g.r1, 0}};
  } else if (s.overlap == smaller && s.size1 == s.size2) {
    g.kind = DiagramCase::kEqual;
    g.d = g.d_low = g.d_high = 0;
  } else if (s.overlap == smaller) {
    g.kind = DiagramCase::kNested;
    g.d = g.d_high = TouchingInside(g.r1, g.r2);
    g.d_low = 0;
    g.points = {{g.r1 > g.r2 ? g.r1 : -g.r1, 0}};
  } else {
    g.kind = DiagramCase::kLens;
    g.d = g.d_low = g.d_high = LensDistance(g.r1, g.r2, s.overlap);
    const LensGaps gaps = ExactGaps(g.r1, g.r2, g.d);
    if (gaps.outer > 0 && gaps.inner > 0) {
      CrossingPoints(g);
    } else if (gaps.inner <= 0 && g.d > 0) {
      g.points = {{g.r1 > g.r2 ? g.r1 : -g.r1, 0}};
    }
  }
  if (g.points.size() != 2) g.overlap = ExactIntersectArea(g.r1, g.r2, g.d);
  if (s.overlap == 0) {
    g.residual = g.overlap == 0 ? 0 : kInfinity;
  } else {
    g.residual = (g.overlap - s.overlap) / s.overlap;
  }
}

}  // namespace

const char* DiagramCaseName(DiagramCase kind) noexcept {
  switch (kind) {
    case DiagramCase::kLens:
      return "lens";
    case DiagramCase::kNested:
      return "nested";
    case DiagramCase::kApart:
      return "apart";
    case DiagramCase::kEqual:
      break;
  }
  return "equal";
}

DiagramResult SolveDiagram(const DiagramSizes& sizes) {
  DiagramResult result;
  if (const char* reason = CheckSizes(sizes)) {
    result.outcome = DiagramOutcome::kInvalid;
    result.reason = reason;
    return result;
  }
  if (sizes.overlap > std::min(sizes.size1, sizes.size2)) {
    result.outcome = DiagramOutcome::kNoSolution;
    result.reason = "the overlap " + RoundTripText(sizes.overlap) + " exceeds the smaller size " +
                    RoundTripText(std::min(sizes.size1, sizes.size2));
    return result;
  }
  Diagram& g = result.diagram;
  g.sizes = sizes;
  try {
    g.r1 = RadiusOf(sizes.size1);
    g.r2 = RadiusOf(sizes.size2);
    Place(g);
  } catch (const ArithFault&) {
    result.outcome = DiagramOutcome::kOutOfRange;
    result.reason = "the circles' areas lie past the range of the extended real";
    result.diagram = Diagram{};
  }
  return result;
}

Extended DiagramCondition(const Diagram& g) {
  if (g.kind != DiagramCase::kLens || g.d == 0) return 0;
  const Extended chord = ExactLensWithChord(g.r1, g.r2, g.d).chord;
  if (chord == 0) return kInfinity;
  return g.sizes.overlap / (chord * g.d);
}

Extended DistanceShift(const Diagram& g, Extended factor) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  if (g.kind != DiagramCase::kLens || g.d == 0) return nan;
  const Extended overlap = g.sizes.overlap * factor;
  if (!(overlap > 0 && overlap < std::min(g.sizes.size1, g.sizes.size2))) return nan;
  try {
    return (LensDistance(g.r1, g.r2, overlap) - g.d) / g.d;
  } catch (const ArithFault&) {
    return nan;
  }
}
