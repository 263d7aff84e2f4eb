// IntersectArea over any finite inputs, tangencies to the last ulp included.
//
// Input: r1, r2 (fuzz/fuzz_input.h) and d, either a length of its own or
// r1 + r2, |r1 - r2| or 0 moved a few ulps. Checked:
// - the result is never NaN, and is the same with the radii swapped within
//   the formula's rounding bound (below), unless a branch of the formula is
//   within rounding of going the other way;
// - for non-negative inputs it lies between 0 and the smaller circle's area
//   as SmallerCircleArea gives it, with no allowance: where the formula's
//   answer could fall outside, IntersectArea answers the exact area;
// - the only fault is an overflow, and only with a length of 10^1232 or more
//   (the product of four factors of about twice that passes the range).
//
// The rounding bound. Near a tangency the lens formula subtracts nearly
// equal terms and takes arc cosines of values near +-1, so its error there
// is far above one ulp of the result. IntersectArea answers the exact area
// where its own bound is too wide; this looser bound holds for either
// answer, so the radii-swapped check may see one from the formula and the
// other from the exact area. The bound follows each rounding through: the
// cosines carry an error dc of a few ulps of (d^2 + r1^2 + r2^2) / (2 d r),
// which moves the arc cosine by at most dc / max(sin, sqrt(dc)); the four
// factors carry a few ulps of d + r1 + r2 each, which moves the root by at
// most dQ / max(2 sqrt(Q), sqrt(dQ)); and every product and sum adds a few
// ulps of its size. The bound is doubled.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "fuzz/fuzz_input.h"
#include "geometry/intersect_area.h"
#include "numeric/arith_fault.h"

namespace {

constexpr long double kUnit = std::numeric_limits<long double>::epsilon() / 2;
constexpr long double kFaultFrom = 1e1232L;  // the lengths from which an overflow is allowed
constexpr long double kRoundings = 8;        // ulps allowed per rounded step

long double Larger(long double a, long double b) { return a > b ? a : b; }

// The error one arc cosine of a cosine c with absolute error dc may have.
long double AngleError(long double c, long double dc) {
  const long double sine = std::sqrt(Larger(0, 1 - c * c));
  const long double spread = dc + 2 * kUnit;  // 1 - c^2 rounds too
  return spread / Larger(sine, std::sqrt(spread)) + kRoundings * kUnit * kPi;
}

// The rounding bound, and whether a branch of the formula lies within its
// rounding of the other side: a factor F1..F3 within a few ulps of 0 (the
// product can come out 0, giving 0 where the circles nearly coincide), or a
// cosine within its error of +-1 (the fall-back gives the smaller circle's
// area near either tangency). Either order of the radii may then take the
// other branch, so the two results need not be close.
struct Rounding {
  long double bound = 0;
  bool branch_in_doubt = false;
};

Rounding RoundingBound(long double r1, long double r2, long double d) {
  Rounding rounding;
  r1 = std::fabs(r1);
  r2 = std::fabs(r2);
  d = std::fabs(d);
  const long double sum_of_squares = d * d + r1 * r1 + r2 * r2;
  long double bound = kRoundings * kUnit * kPi * (r1 * r1 + r2 * r2);
  if (d > 0 && r1 > 0 && r2 > 0) {
    const long double dc1 = kRoundings * kUnit * sum_of_squares / (2 * d * r1);
    const long double dc2 = kRoundings * kUnit * sum_of_squares / (2 * d * r2);
    const long double c1 = (d * d + r1 * r1 - r2 * r2) / (2 * d * r1);
    const long double c2 = (d * d - r1 * r1 + r2 * r2) / (2 * d * r2);
    bound += r1 * r1 * AngleError(c1, dc1) + r2 * r2 * AngleError(c2, dc2);
    rounding.branch_in_doubt =
        std::fabs(std::fabs(c1) - 1) <= dc1 || std::fabs(std::fabs(c2) - 1) <= dc2;

    const long double f[4] = {-d + r1 + r2, d + r1 - r2, d - r1 + r2, d + r1 + r2};
    const long double df = kRoundings * kUnit * (d + r1 + r2);
    long double q = 1, dq = 0;
    for (int i = 0; i < 4; ++i) {
      if (std::fabs(f[i]) <= df) rounding.branch_in_doubt = true;
      long double others = 1;
      for (int j = 0; j < 4; ++j) others *= j == i ? 1 : std::fabs(f[j]);
      dq += df * others;
      q *= std::fabs(f[i]);
    }
    dq += kRoundings * kUnit * q;
    bound +=
        0.5L * dq / Larger(2 * std::sqrt(q), std::sqrt(dq)) + kRoundings * kUnit * std::sqrt(q);
  }
  rounding.bound = 2 * bound + 4 * std::numeric_limits<long double>::denorm_min();
  return rounding;
}

[[noreturn]] void Fail(const char* what, long double r1, long double r2, long double d,
                       long double got, long double bound) {
  std::fprintf(stderr,
               "%s: IntersectArea(%La, %La, %La) = %La (%.21Lg), bound %La (%.21Lg)\n"
               "  decimal: r1 %.21Lg r2 %.21Lg d %.21Lg\n",
               what, r1, r2, d, got, got, bound, bound, r1, r2, d);
  std::abort();
}

// The area, or nullopt after a fault the rules allow.
std::optional<long double> Area(long double r1, long double r2, long double d) {
  try {
    const long double area = IntersectArea(r1, r2, d);
    if (std::isnan(area)) Fail("NaN", r1, r2, d, area, 0);
    return area;
  } catch (const ArithFault& fault) {
    const long double largest = Larger(Larger(std::fabs(r1), std::fabs(r2)), std::fabs(d));
    if (fault.kind() != FaultKind::kOverflow || largest < kFaultFrom) {
      Fail(fault.what(), r1, r2, d, 0, 0);
    }
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const long double r1 = in.TakeLength();
  const long double r2 = in.TakeLength();
  long double d = 0;
  switch (in.TakeByte() % 4) {
    case 0:
      d = in.TakeLength();
      break;
    case 1:
      d = in.TakeNear(r1 + r2);
      break;
    case 2:
      d = in.TakeNear(std::fabs(r1 - r2));
      break;
    default:
      d = in.TakeNear(0);
      break;
  }

  const std::optional<long double> faulted_or_area = Area(r1, r2, d);
  const std::optional<long double> faulted_or_swapped = Area(r2, r1, d);
  if (!faulted_or_area || !faulted_or_swapped) return 0;
  const long double area = *faulted_or_area;
  const long double swapped = *faulted_or_swapped;
  const Rounding rounding = RoundingBound(r1, r2, d);
  const long double bound = rounding.bound;
  if (!std::isfinite(bound)) return 0;  // lengths whose squares leave the range

  if (!rounding.branch_in_doubt && !(std::fabs(area - swapped) <= 2 * bound))
    Fail("radii swapped differ", r1, r2, d, area - swapped, bound);
  if (r1 >= 0 && r2 >= 0 && d >= 0) {
    if (!(area >= 0)) Fail("negative", r1, r2, d, area, bound);
    if (!(area <= SmallerCircleArea(r1, r2)))
      Fail("above the smaller circle", r1, r2, d, area, bound);
  }
  return 0;
}
