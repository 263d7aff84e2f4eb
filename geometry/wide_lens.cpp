#include "geometry/wide_lens.h"

#include <cmath>
#include <limits>
#include <utility>

#include "geometry/segment_measure.h"
#include "numeric/arith_fault.h"
#include "numeric/checked.h"

namespace wide_lens {

namespace {

using namespace pairs;
using scaled_lens::Parts;
using segment::SegmentMeasure;

// A quarter of the angle an arc spans at its centre, whose tangent is
// sqrt(v / vbar): its arc tangent, or the tangent itself where it is so
// small that the two agree to the last bit.
constexpr int kTinyTangent = -40;  // below 2^-40, atan t = t (1 - t^2 / 3 + ...)

WidePair QuarterAngle(const WidePair& v, const WidePair& vbar) noexcept {
  const WidePair tangent = Sqrt(Div(v, vbar));
  if (tangent.e < kTinyTangent) return tangent;
  return WideOf(std::atan2(std::sqrt(WideValue(v)), std::sqrt(WideValue(vbar))));
}

// A wide result as an extended real; past the extended range a fault.
Extended Finished(const WidePair& a) {
  const Extended value = WideValue(a);
  return Checked(value);
}

}  // namespace

LensSlopes WideArea(const WidePair& area) {
  LensSlopes result;
  result.area = Finished(area);
  // What rounding left off, where the area is normal (0 below that).
  if (std::fabs(result.area) >= std::numeric_limits<Extended>::min()) {
    result.area_low = WideValue(Add(area, WideOf(-result.area)));
  }
  return result;
}

LensSlopes WideLens(Extended r1, Extended r2, Extended d, Parts parts) {
  if (!std::isfinite(r1 + r2 + d)) {
    // The lengths overflow together only where the lens is too large for the
    // extended range: its outer gap is then at least a unit of the largest.
    throw ArithFault(FaultKind::kOverflow);
  }
  const scaled_lens::ScaledLens s = scaled_lens::MakeScaledLens(r1, r2, d);
  const WidePair outer = WideOf(s.outer), inner = WideOf(s.inner);
  const WidePair wide = WideOf(s.wide), far = WideOf(s.far);
  const WidePair wr1 = WideOf(r1), wr2 = WideOf(r2), wd = WideOf(d);
  const auto depth = [&](const WidePair& ri, bool larger) {
    const WidePair e = larger ? inner : wide, f = larger ? wide : inner;
    const WidePair denominator = Scaled(Mul(wd, ri), 4);
    return std::pair{Div(Mul(outer, e), denominator), Div(Mul(f, far), denominator)};
  };
  const auto [v1, vbar1] = depth(wr1, r1 >= r2);
  const auto [v2, vbar2] = depth(wr2, r2 >= r1);
  const WidePair sum = Add(Mul(Mul(wr1, wr1), SegmentMeasure(v1, vbar1)),
                           Mul(Mul(wr2, wr2), SegmentMeasure(v2, vbar2)));
  LensSlopes result = WideArea(Scaled(sum, 0.5L));
  if (parts == Parts::kArea) return result;
  result.chord = Finished(Div(Sqrt(Mul(Mul(outer, inner), Mul(wide, far))), wd));
  if (parts == Parts::kAreaAndChord) return result;
  result.arc1 = Finished(Scaled(Mul(wr1, QuarterAngle(v1, vbar1)), 4));
  result.arc2 = Finished(Scaled(Mul(wr2, QuarterAngle(v2, vbar2)), 4));
  return result;
}

}  // namespace wide_lens
