#include "geometry/intersect_area.h"

#include <cmath>

#include "numeric/checked.h"
#include "numeric/min_max.h"

namespace {

// Within these bounds on |r1|, |r2| and d no intermediate of the lens
// formula can leave the extended range: products of four factors stay below
// 3^4 * 2^4800, and 2 * d * r1 stays above 2^-2400, far from both ends of
// 2^+-16382. There the formula runs without per-operation checks; outside
// them every operation is checked. Both paths perform the same operations in
// the same order, so they give the same bits.
constexpr Extended kUncheckedAbove = 0x1p-1200L;
constexpr Extended kUncheckedBelow = 0x1p1200L;

// Per-operation fault checks, or none where the inputs rule faults out.
template <bool kChecked>
struct Ops {
  static Extended On(Extended v) {
    if constexpr (kChecked) {
      return Checked(v);
    } else {
      return v;
    }
  }
  static Extended Div(Extended a, Extended b) {
    if constexpr (kChecked) {
      return CheckedDiv(a, b);
    } else {
      return a / b;
    }
  }
};

// The arc cosine as the two-argument arc tangent of the root and x, which
// stays in [0, pi] for |x| <= 1.
Extended ArcCos(Extended x) { return std::atan2(std::sqrt(1 - x * x), x); }

// F1 * F2 * F3 for F1 = -d + r1 + r2, F2 = d + r1 - r2, F3 = d - r1 + r2.
template <bool kChecked>
Extended ThreeFactors(Extended r1, Extended r2, Extended d) {
  using O = Ops<kChecked>;
  const Extended f1 = O::On(-d + r1 + r2);
  const Extended f2 = O::On(d + r1 - r2);
  const Extended f3 = O::On(d - r1 + r2);
  return O::On(O::On(f1 * f2) * f3);
}

// Step 1 of the formula, for d > |r1 - r2| and both radii nonzero.
template <bool kChecked>
Extended Lens(Extended r1, Extended r2, Extended d) {
  using O = Ops<kChecked>;
  const Extended p = ThreeFactors<kChecked>(r1, r2, d);
  if (!(p > 0)) {
    return 0;  // apart, or touching from outside
  }
  const Extended dd = O::On(d * d);
  const Extended r1r1 = O::On(r1 * r1);
  const Extended r2r2 = O::On(r2 * r2);
  const Extended c1 = O::Div(O::On(O::On(dd + r1r1) - r2r2), O::On(O::On(2 * d) * r1));
  const Extended c2 = O::Div(O::On(O::On(dd - r1r1) + r2r2), O::On(O::On(2 * d) * r2));
  if (std::fabs(c1) > 1 || std::fabs(c2) > 1) {
    return SmallerCircleArea(r1, r2);  // reached only through rounding near tangency
  }
  const Extended f4 = O::On(d + r1 + r2);
  const Extended root = std::sqrt(O::On(ThreeFactors<kChecked>(r1, r2, d) * f4));
  return O::On(O::On(O::On(r1r1 * ArcCos(c1)) + O::On(r2r2 * ArcCos(c2))) - 0.5L * root);
}

bool WithinUncheckedRange(Extended v) {
  const Extended magnitude = std::fabs(v);
  return magnitude > kUncheckedAbove && magnitude < kUncheckedBelow;
}

}  // namespace

Extended SmallerCircleArea(Extended r1, Extended r2) {
  const Extended m = MinOf(r1, r2);
  return Checked(kPi * Checked(m * m));
}

Extended IntersectArea(Extended r1, Extended r2, Extended d) {
  if (!(d > std::fabs(Checked(r1 - r2)))) {
    return SmallerCircleArea(r1, r2);  // nested, touching from inside, or concentric
  }
  if (r1 == 0 || r2 == 0) {
    return 0;
  }
  if (WithinUncheckedRange(r1) && WithinUncheckedRange(r2) && WithinUncheckedRange(d)) {
    return Lens<false>(r1, r2, d);
  }
  return Lens<true>(r1, r2, d);
}
