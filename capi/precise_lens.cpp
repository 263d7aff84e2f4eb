#include "capi/precise_lens.h"

#include <algorithm>
#include <array>
#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <limits>

namespace {

namespace mp = boost::multiprecision;
template <unsigned kBits>
using Binary = mp::number<mp::cpp_bin_float<kBits, mp::digit_base_2>, mp::et_off>;

// A pair's exact sum: its parts lie within 2^-70 of each other's scale (a
// midpoint's half step is 2^-65 of it), so the one addition is exact in
// either width.
template <class Real>
Real Exact(pairs::Pair p) {
  return Real(p.hi) + Real(p.lo);
}

// a + b + c with the largest two first: where those two cancel they are
// within a factor two of each other and their difference is exact; where
// they do not, the third is too small to cancel what is left. So the sum
// errs by a few units of its own last place, however much it cancels.
template <class Real>
Real SumOfThree(const Real& a, const Real& b, const Real& c) {
  std::array<Real, 3> terms{a, b, c};
  std::sort(terms.begin(), terms.end(),
            [](const Real& x, const Real& y) { return mp::abs(x) > mp::abs(y); });
  return (terms[0] + terms[1]) + terms[2];
}

// 4a - sin 4a for the quarter angle a with sin^2 a = v, cos^2 a = vbar:
// below 1 from its series (x - sin x cancels there), above it directly.
template <class Real>
Real SegmentMeasure(const Real& v, const Real& vbar) {
  const Real x = 4 * mp::atan2(mp::sqrt(v), mp::sqrt(vbar));
  if (x >= 1) return x - mp::sin(x);
  const Real x2 = x * x;
  Real term = x * x2 / 6;  // x^3 / 3!
  Real sum = term;
  const Real tiny = mp::ldexp(Real(1), -static_cast<int>(std::numeric_limits<Real>::digits) - 14);
  for (int k = 4; mp::abs(term) > tiny * sum; k += 2) {
    term = -term * x2 / (k * (k + 1));
    sum += term;
  }
  return sum;
}

// The lens area of exact inputs, from the two gaps (formed as the extended
// evaluation forms them, here without a rounding that matters) and the
// depths of the two segments.
template <class Real>
Real LensArea(const Real& r1, const Real& r2, const Real& d) {
  if (r1 == 0 || r2 == 0) return 0;
  const bool first_larger = r1 >= r2;
  const Real& larger = first_larger ? r1 : r2;
  const Real& smaller = first_larger ? r2 : r1;
  const Real outer = SumOfThree(r1, r2, -d);
  if (outer <= 0) return 0;
  const Real inner = SumOfThree(d, -larger, smaller);
  if (inner <= 0) return boost::math::constants::pi<Real>() * smaller * smaller;
  const Real wide = d + (larger - smaller);  // positive terms
  const Real far = d + (r1 + r2);
  const auto measure = [&](const Real& ri, bool is_larger) {
    const Real& e = is_larger ? inner : wide;
    const Real& f = is_larger ? wide : inner;
    const Real denominator = 4 * d * ri;
    return ri * ri * SegmentMeasure(outer * e / denominator, f * far / denominator);
  };
  return (measure(r1, first_larger) + measure(r2, !first_larger || r1 == r2)) / 2;
}

// The sign at one width: the area there errs by far less than 2^(26 - bits)
// of itself (a few roundings, each condition number small: see above).
template <unsigned kBits>
int SignAtWidth(pairs::Pair r1, pairs::Pair r2, pairs::Pair d, pairs::Pair target) {
  using Real = Binary<kBits>;
  const Real area = LensArea(Exact<Real>(r1), Exact<Real>(r2), Exact<Real>(d));
  const Real t = Exact<Real>(target);
  const Real difference = area - t;
  const Real bound = mp::ldexp(mp::abs(area) + mp::abs(t), 26 - static_cast<int>(kBits));
  if (difference > bound) return 1;
  if (difference < -bound) return -1;
  return 0;
}

}  // namespace

int PreciseAreaSign(pairs::Pair r1, pairs::Pair r2, pairs::Pair d, pairs::Pair target) {
  // 128 bits decide all but about one case in 2^40; 256 bits the rest.
  if (const int sign = SignAtWidth<128>(r1, r2, d, target)) return sign;
  return SignAtWidth<256>(r1, r2, d, target);
}
