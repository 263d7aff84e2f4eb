#include "geometry/intersect_area.h"

#include <cmath>
#include <limits>

#include "geometry/exact_area.h"
#include "numeric/arith_fault.h"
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

// The unit roundoff of the extended type, and the tolerances of the
// formula's error bound (see the header).
constexpr Extended kUnit = 0x1p-64L;
constexpr Extended kAbsoluteTolerance = 0x1p-32L;
constexpr Extended kRelativeTolerance = 0x1p-20L;
// Below this area the relative tolerance is the smaller one.
constexpr Extended kSmallArea = kAbsoluteTolerance / kRelativeTolerance;
// The coarse bound's factor: 960 u over the absolute tolerance.
constexpr Extended kCoarseFactor = 960 * kUnit / kAbsoluteTolerance;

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

// The lens area where the formula cannot vouch for its own answer: the
// exact area, never above the smaller circle's area as this function gives
// it for nested circles (the two can differ in the last bit where the lens
// is within rounding of a whole circle). Should the exact area fault all
// the same (it faults only on an area past the extended range, where the
// formula's own checks fault first), the formula's answer stays.
[[gnu::noinline]] Extended ExactFallback(Extended r1, Extended r2, Extended d, Extended formula) {
  try {
    return MinOf(ExactIntersectArea(r1, r2, d), SmallerCircleArea(r1, r2));
  } catch (const ArithFault&) {
    return formula;
  }
}

// The values the error bound is formed from, as the formula has them.
struct BoundParts {
  Extended r1, r2, d;
  Extended squares;       // r1^2 + r2^2
  Extended sigma;         // d^2 + r1^2 + r2^2
  Extended sine1, sine2;  // sqrt(1 - c^2) of each cosine
  Extended root;          // sqrt(F1 F2 F3 F4)
  Extended f4;            // d + r1 + r2
  Extended f_min;         // min(F1, F2, F3)
};

// Whether the formula's error bound is at most `tolerance`: each of its four
// terms within a quarter of it (the header gives the argument). Plain
// arithmetic: an overflow or NaN fails a test and so sends the caller to the
// exact area.
bool WithinTolerance(const BoundParts& x, Extended tolerance) {
  return 40 * kPi * kUnit * x.squares <= tolerance &&
         240 * kUnit * x.sigma * x.r1 <= tolerance * x.d * x.sine1 &&
         240 * kUnit * x.sigma * x.r2 <= tolerance * x.d * x.sine2 &&
         kUnit * x.root * (3 * x.f4 + 12 * x.f_min) <= tolerance * x.f_min;
}

// The formula's answer where the coarse bound does not vouch for it: the
// finer bound, its tolerance the smaller of the absolute and the relative
// one; the exact area where that does not vouch for the answer either.
Extended Reconsidered(const BoundParts& parts, Extended area, Extended smaller_square) {
  const Extended tolerance = MinOf(kAbsoluteTolerance, kRelativeTolerance * area);
  if (WithinTolerance(parts, tolerance) && area <= kPi * smaller_square) {
    return area;
  }
  return ExactFallback(parts.r1, parts.r2, parts.d, area);
}

// For F1 = s1 + r2 that rounded to 0, s1 = -d + r1 as rounded: whether F1
// is truly 0. A sum rounds to 0 only when it is exact, so F1 is truly 0
// when s1 is exact too, that is when Fast2Sum's remainder of -d + r1 is 0.
bool ExactlyZero(Extended r1, Extended d, Extended s1) {
  const Extended rest = std::fabs(d) >= std::fabs(r1) ? r1 - (s1 + d) : -d - (s1 - r1);
  return rest == 0;
}

// What Lens left undecided, for a lens of finite lengths: the formula
// evaluated again by the same operations (without checks, which passed
// already), so its answer has the same bits, then judged in full. The
// lengths come by reference to IntersectArea's own arguments, which stay in
// memory: taken by value (or turned back into values by GCC's
// interprocedural passes, which noipa stops), they would be copies that the
// lens's path stores and loads again around the arc tangents' calls, 80 bits
// each.
#if __has_cpp_attribute(gnu::noipa)
#define LENSCALC_NO_IPA gnu::noipa
#else
#define LENSCALC_NO_IPA gnu::noinline
#endif
[[LENSCALC_NO_IPA]] Extended Decided(const Extended& r1_in, const Extended& r2_in,
                                     const Extended& d_in) {
  const Extended r1 = r1_in;
  const Extended r2 = r2_in;
  const Extended d = d_in;
  const bool positive = r1 > 0 && r2 > 0;
  const Extended s1 = -d + r1;
  const Extended f1 = s1 + r2;
  const Extended f2 = d + r1 - r2;
  const Extended f3 = d - r1 + r2;
  const Extended p = f1 * f2 * f3;
  if (!(p > 0)) {
    // 0 is exact where the circles truly lie apart: d is truly above
    // |r1 - r2| here, so that is where the true F1 is not positive, and F1
    // is off by at most an ulp of each of its two sums.
    if (!positive || f1 <= -2 * kUnit * (std::fabs(s1) + std::fabs(f1))) {
      return 0;  // apart, or touching from outside
    }
    if (f1 == 0 && ExactlyZero(r1, d, s1)) {
      return 0;  // touching from outside
    }
    return ExactFallback(r1, r2, d, 0);
  }
  const Extended dd = d * d;
  const Extended r1r1 = r1 * r1;
  const Extended r2r2 = r2 * r2;
  const Extended ddr1r1 = dd + r1r1;
  const Extended c1 = (ddr1r1 - r2r2) / (2 * d * r1);
  const Extended c2 = (dd - r1r1 + r2r2) / (2 * d * r2);
  if (std::fabs(c1) > 1 || std::fabs(c2) > 1) {
    const Extended whole = SmallerCircleArea(r1, r2);
    return positive ? ExactFallback(r1, r2, d, whole) : whole;
  }
  const Extended f4 = d + r1 + r2;
  const Extended root = std::sqrt(p * f4);
  const Extended sine1 = std::sqrt(1 - c1 * c1);
  const Extended sine2 = std::sqrt(1 - c2 * c2);
  const Extended area = r1r1 * std::atan2(sine1, c1) + r2r2 * std::atan2(sine2, c2) - 0.5L * root;
  if (!positive) {
    return area;
  }
  const BoundParts parts{r1,    r2,    d,    r1r1 + r2r2, ddr1r1 + r2r2,
                         sine1, sine2, root, f4,          MinOf(MinOf(f1, f2), f3)};
  return Reconsidered(parts, area, r1 < r2 ? r1r1 : r2r2);
}

// Marks an answer of Lens as undecided: Decided then judges it. The lens
// formula never gives NaN for the finite lengths Lens sees.
constexpr Extended kUndecided = std::numeric_limits<Extended>::quiet_NaN();

// The arc cosine as the two-argument arc tangent of the root and x, which
// stays in [0, pi] for |x| <= 1.
Extended ArcCos(Extended x) { return std::atan2(std::sqrt(1 - x * x), x); }

// Step 1's answer where F1 F2 F3 is not positive, for d > |r1 - r2| and
// both radii nonzero: 0 where the circles truly lie apart or touch,
// kUndecided within rounding of touching. Out of line, so that the lens's
// path holds none of these values (the x87 registers are only eight).
[[gnu::noinline, gnu::cold]] Extended NotOverlapping(Extended r1, Extended r2, Extended d) {
  const Extended s1 = -d + r1;
  const Extended f1 = s1 + r2;
  // 0 is exact where the circles truly lie apart: d is truly above
  // |r1 - r2| here, so that is where the true F1 is not positive, and F1
  // is off by at most an ulp of each of its two sums.
  if (f1 <= -2 * kUnit * (std::fabs(s1) + std::fabs(f1))) {
    return 0;  // apart
  }
  if (f1 == 0 && ExactlyZero(r1, d, s1)) {
    return 0;  // touching from outside
  }
  return kUndecided;  // within rounding of touching
}

// Step 1 of the formula, for d > |r1 - r2| and both radii nonzero, where
// the coarse bound or the clear sign of F1 settles it; kUndecided where
// neither does, for Decided to judge. Nothing but the formula and a few
// operations of the bound, so that it stays as fast as the bare formula.
template <bool kChecked>
Extended Lens(Extended r1, Extended r2, Extended d) {
  using O = Ops<kChecked>;
  const Extended s1 = O::On(-d + r1);
  const Extended f1 = O::On(s1 + r2);
  // P = F1 F2 F3, formed once: the root takes it again with F4.
  const Extended p = O::On(O::On(f1 * O::On(d + r1 - r2)) * O::On(d - r1 + r2));
  if (!(p > 0)) {
    return NotOverlapping(r1, r2, d);  // its sums passed the checks above
  }
  const Extended dd = O::On(d * d);
  const Extended r1r1 = O::On(r1 * r1);
  const Extended r2r2 = O::On(r2 * r2);
  const Extended c1 = O::Div(O::On(O::On(dd + r1r1) - r2r2), O::On(O::On(2 * d) * r1));
  const Extended c2 = O::Div(O::On(O::On(dd - r1r1) + r2r2), O::On(O::On(2 * d) * r2));
  if (std::fabs(c1) > 1 || std::fabs(c2) > 1) {
    // Reached only through rounding near tangency, where the smaller
    // circle's area may be far from the lens.
    return kUndecided;
  }
  const Extended f4 = O::On(d + r1 + r2);
  const Extended root = std::sqrt(O::On(p * f4));
  // The coarse bound (see the header), in plain arithmetic: an overflow
  // fails it and leaves the answer to the finer one. It and the smaller
  // circle's area are formed before the arc tangents, so that no extended
  // value is held across their calls but those the formula holds; the
  // circle is held as a double just below it (1 - 2^-50 covers the double's
  // rounding), which the answer must not pass. It is volatile so that it is
  // stored here: the compiler would otherwise move the product to where it
  // is used, after the calls, and hold the extended square across them.
  const Extended f4f4 = f4 * f4;
  const bool coarse = kCoarseFactor * f4f4 * f4f4 <= root;
  volatile double below_whole = static_cast<double>(kPi * (r1 < r2 ? r1r1 : r2r2)) * (1 - 0x1p-50);
  const Extended area =
      O::On(O::On(O::On(r1r1 * ArcCos(c1)) + O::On(r2r2 * ArcCos(c2))) - 0.5L * root);
  if (coarse && area >= kSmallArea && area <= below_whole) {
    return area;
  }
  return kUndecided;
}

// For a difference r1 - r2 as rounded, whether the exact |r1 - r2| lies
// below |difference|: the remainder that the subtraction's rounding left off
// (Fast2Sum, exact for the larger magnitude first) points towards 0.
bool BelowDistance(Extended r1, Extended r2, Extended difference) {
  const Extended rest =
      std::fabs(r1) >= std::fabs(r2) ? -r2 - (difference - r1) : r1 - (difference + r2);
  return difference > 0 ? rest < 0 : rest > 0;
}

// d equal to |r1 - r2| as rounded: touching from inside, or, where only the
// rounding of r1 - r2 made it so, overlapping circles and their exact area.
// Out of line: the distance search meets it once, at its start.
[[gnu::noinline, gnu::cold]] Extended OnInnerTangency(Extended r1, Extended r2, Extended d,
                                                      Extended difference) {
  if (r1 > 0 && r2 > 0 && BelowDistance(r1, r2, difference)) {
    return ExactFallback(r1, r2, d, SmallerCircleArea(r1, r2));
  }
  return SmallerCircleArea(r1, r2);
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
  const Extended difference = Checked(r1 - r2);
  if (!(d > std::fabs(difference))) {
    if (d == std::fabs(difference)) [[unlikely]] {
      return OnInnerTangency(r1, r2, d, difference);
    }
    return SmallerCircleArea(r1, r2);  // nested or concentric
  }
  if (r1 == 0 || r2 == 0) {
    return 0;
  }
  const Extended area =
      WithinUncheckedRange(r1) && WithinUncheckedRange(r2) && WithinUncheckedRange(d)
          ? Lens<false>(r1, r2, d)
          : Lens<true>(r1, r2, d);
  if (!std::isnan(area)) [[likely]] {
    return area;
  }
  return Decided(r1, r2, d);
}
