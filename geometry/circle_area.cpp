/*
 * Multiplies a two-part pi by the squared radius, keeping what the leading part rounds off in
 * area_low.
 */
#include "geometry/circle_area.h"

#include "geometry/wide_lens.h"
#include "numeric/extended_bits.h"
#include "numeric/pair_arithmetic.h"

namespace circle_area {

LensSlopes CircleArea(Extended r) {
  using namespace pairs;
  LensSlopes result;
  // A zero radius counts as exponent 0, so it takes the pair branch.
  const int exponent = r > 0 ? BinaryExponent(r) : 0;
  if (exponent >= -kLengthReach && exponent <= kLengthReach) {  // pi r^2 is normal
    const Pair area = Mul(Pair{kPi, kPiLow}, TwoProduct(r, r));
    result.area = area.hi;
    result.area_low = area.lo;
  } else {
    // r is widened before squaring, since r * r could leave the extended range.
    result = wide_lens::WideArea(Mul(WideOf(Pair{kPi, kPiLow}), Mul(WideOf(r), WideOf(r))));
  }
  return result;
}

}  // namespace circle_area
