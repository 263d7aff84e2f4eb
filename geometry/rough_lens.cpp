#include "geometry/rough_lens.h"

#include <cmath>
#include <numbers>

#include "geometry/segment_measure.h"
#include "numeric/pair_arithmetic.h"

namespace {

using segment::SegmentMeasure;

enum class Arcs { kNone, kSecond, kBoth };

// The rough lens: the same depths and segment measures in plain doubles;
// the arcs' quarter angles (an arc tangent each) only as asked.
RoughLensSlopes ComputeRoughLens(double r1, double r2, double d, Arcs arcs) noexcept {
  RoughLensSlopes result;
  const double sum = r1 + r2, diff = std::fabs(r1 - r2);
  const double outer = sum - d, inner = d - diff;
  if (r1 <= 0 || r2 <= 0 || outer <= 0) return result;
  if (inner <= 0) {
    const double smaller = r2 < r1 ? r2 : r1;
    result.area = std::numbers::pi * smaller * smaller;
    (r2 < r1 ? result.arc2 : result.arc1) = 2 * std::numbers::pi * smaller;
    return result;
  }
  const double wide = d + diff, far = d + sum;
  // Circle i's depth over its diameter, v, and the rest, vbar, as in DepthOf;
  // the centre lies ri cos 2a = ri (vbar - v) from the chord.
  struct Side {
    double v, vbar, offset;
  };
  const auto side = [&](double ri, double rj) {
    const double e = ri >= rj ? inner : wide, f = ri >= rj ? wide : inner;
    const double denominator = 4 * d * ri;
    const double v = outer * e / denominator, vbar = f * far / denominator;
    return Side{v, vbar, ri * (vbar - v)};
  };
  const Side side1 = side(r1, r2), side2 = side(r2, r1);
  result.area = (r1 * r1 * SegmentMeasure(side1.v, side1.vbar) +
                 r2 * r2 * SegmentMeasure(side2.v, side2.vbar)) /
                2;
  result.chord = std::sqrt(outer * inner * wide * far) / d;
  result.chord_slope = -4 * side1.offset * side2.offset / (d * result.chord);
  if (arcs == Arcs::kBoth) {
    result.arc1 = 4 * r1 * std::atan2(std::sqrt(side1.v), std::sqrt(side1.vbar));
  }
  if (arcs != Arcs::kNone) {
    result.arc2 = 4 * r2 * std::atan2(std::sqrt(side2.v), std::sqrt(side2.vbar));
  }
  return result;
}

}  // namespace

RoughLensSlopes RoughLens(double r1, double r2, double d) noexcept {
  return ComputeRoughLens(r1, r2, d, Arcs::kBoth);
}

RoughLensSlopes RoughLensWithChord(double r1, double r2, double d) noexcept {
  return ComputeRoughLens(r1, r2, d, Arcs::kNone);
}

RoughLensSlopes RoughLensWithArc2(double r1, double r2, double d) noexcept {
  return ComputeRoughLens(r1, r2, d, Arcs::kSecond);
}
