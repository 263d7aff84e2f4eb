#include "geometry/exact_scaling.h"

#include <algorithm>
#include <cmath>

#include "numeric/arith_fault.h"

namespace exact_scaling {

namespace {

// Where a problem sits in the extended range: the exponents of its larger
// and smaller length (0 taken as absent) and of its area (absent for 0).
constexpr int kScaledLengthCeiling = 16000;  // scaled lengths stay below 2^this
constexpr int kAreaReach = 16300;            // scaled areas stay normal and finite
constexpr int kNormalFloor = -16382;         // the exponent of the smallest normal extended real

}  // namespace

int ProblemScale(Extended a, Extended b, Extended area) noexcept {
  const Extended larger = a < b ? b : a;
  const Extended smaller = a < b ? a : b;
  const int top = BinaryExponent(larger);
  const int bottom = smaller > 0 ? BinaryExponent(smaller) : top;
  const bool has_area = area > 0;
  const int area_exponent = has_area ? BinaryExponent(area) : 0;
  if (top <= kLengthReach && bottom >= -kLengthReach &&
      (!has_area || (area_exponent >= -kComfortableArea && area_exponent <= kComfortableArea))) {
    return 0;
  }
  // Scaling down keeps a length exact while it stays normal, and up while
  // it stays below the ceiling; lengths as they came are always exact.
  int lo = std::min(0, kNormalFloor - bottom), hi = std::max(0, kScaledLengthCeiling - top);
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

}  // namespace exact_scaling
