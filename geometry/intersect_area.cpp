#include "geometry/intersect_area.h"

#include <cmath>

#include "numeric/checked.h"

namespace {

// The arc cosine as the two-argument arc tangent of the root and x, which
// stays in [0, pi] for |x| <= 1.
Extended ArcCos(Extended x) { return std::atan2(std::sqrt(1 - x * x), x); }

// F1 * F2 * F3 for F1 = -d + r1 + r2, F2 = d + r1 - r2, F3 = d - r1 + r2.
Extended ThreeFactors(Extended r1, Extended r2, Extended d) {
  const Extended f1 = Checked(-d + r1 + r2);
  const Extended f2 = Checked(d + r1 - r2);
  const Extended f3 = Checked(d - r1 + r2);
  return Checked(Checked(f1 * f2) * f3);
}

Extended Square(Extended x) { return Checked(x * x); }

}  // namespace

Extended SmallerCircleArea(Extended r1, Extended r2) {
  return Checked(kPi * Square(MinOf(r1, r2)));
}

Extended IntersectArea(Extended r1, Extended r2, Extended d) {
  if (!(d > std::fabs(Checked(r1 - r2)))) {
    return SmallerCircleArea(r1, r2);  // nested, touching from inside, or concentric
  }
  if (r1 == 0 || r2 == 0) {
    return 0;
  }
  const Extended p = ThreeFactors(r1, r2, d);
  if (!(p > 0)) {
    return 0;  // apart, or touching from outside
  }
  const Extended dd = Square(d);
  const Extended r1r1 = Square(r1);
  const Extended r2r2 = Square(r2);
  const Extended c1 = Checked(Checked(Checked(dd + r1r1) - r2r2) / Checked(Checked(2 * d) * r1));
  const Extended c2 = Checked(Checked(Checked(dd - r1r1) + r2r2) / Checked(Checked(2 * d) * r2));
  if (std::fabs(c1) > 1 || std::fabs(c2) > 1) {
    return SmallerCircleArea(r1, r2);  // reached only through rounding near tangency
  }
  const Extended f4 = Checked(d + r1 + r2);
  const Extended root = std::sqrt(Checked(ThreeFactors(r1, r2, d) * f4));
  return Checked(Checked(Checked(r1r1 * ArcCos(c1)) + Checked(r2r2 * ArcCos(c2))) - 0.5L * root);
}
