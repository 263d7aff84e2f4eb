// The lens and its inverses at 50 significant digits, the yardstick of the
// exact-mode tests. The gaps are formed exactly (they fit in 50 digits for
// the radius ratios and gaps the tests use), each segment's half-angle comes
// from an arc tangent of its depth, and a thin segment's
// theta - sin(theta) cos(theta) is summed as its Taylor series, so no digit
// is lost however thin the lens.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>

using Reference = boost::multiprecision::cpp_bin_float_50;

struct ReferenceLens {
  Reference area, chord, arc1, arc2;
};

// theta - sin(theta) cos(theta), by series below 1/8.
inline Reference SegmentShape(const Reference& theta) {
  if (theta >= Reference(0.125)) return theta - sin(2 * theta) / 2;
  const Reference u = 2 * theta;
  const Reference u2 = u * u;
  Reference term = u * u2 / 6;  // u^3 / 3!
  Reference sum = 0;
  for (int k = 1; k < 40; ++k) {
    sum += (k % 2 == 1 ? term : -term);
    term = term * u2 / ((2 * k + 2) * (2 * k + 3));
  }
  return sum / 2;
}

// a + b + c with the two largest magnitudes added first: when they cancel
// they do so exactly, so the sum keeps 50 digits for any spread of sizes.
inline Reference GapOf(const Reference& a, const Reference& b, const Reference& c) {
  if (abs(a) <= abs(b) && abs(a) <= abs(c)) return (b + c) + a;
  if (abs(b) <= abs(a) && abs(b) <= abs(c)) return (a + c) + b;
  return (a + b) + c;
}

// For circles that truly overlap (both gaps positive).
inline ReferenceLens LensAtReference(const Reference& R1, const Reference& R2, const Reference& D) {
  const Reference outer = GapOf(R1, R2, -D);
  const Reference inner = R1 >= R2 ? GapOf(D, -R1, R2) : GapOf(D, -R2, R1);
  const Reference wide = D + abs(R1 - R2);
  const Reference far = D + R1 + R2;
  ReferenceLens lens{};
  Reference theta[2];
  const Reference radius[2] = {R1, R2};
  for (int i = 0; i < 2; ++i) {
    const Reference& ri = radius[i];
    const Reference& rj = radius[1 - i];
    const Reference e = ri >= rj ? inner : wide;
    const Reference f = ri >= rj ? wide : inner;
    const Reference v = outer * e / (4 * D * ri);
    const Reference vbar = f * far / (4 * D * ri);
    theta[i] = 2 * atan(sqrt(v / vbar));
    lens.area += ri * ri * SegmentShape(theta[i]);
  }
  lens.chord = 2 * R1 * sin(theta[0]);
  lens.arc1 = 2 * R1 * theta[0];
  lens.arc2 = 2 * R2 * theta[1];
  return lens;
}

// The plain textbook formula at 50 digits, to vouch for LensAtReference
// where the lens is not thin.
inline Reference PlainLensAtReference(long double r1, long double r2, long double d) {
  const Reference R1 = r1, R2 = r2, D = d;
  const Reference c1 = (D * D + R1 * R1 - R2 * R2) / (2 * D * R1);
  const Reference c2 = (D * D - R1 * R1 + R2 * R2) / (2 * D * R2);
  const Reference root = sqrt((-D + R1 + R2) * (D + R1 - R2) * (D - R1 + R2) * (D + R1 + R2));
  return R1 * R1 * acos(c1) + R2 * R2 * acos(c2) - root / 2;
}

// The distance at which the lens has the given area, by Newton's method at
// 50 digits from a start within a few units in the last place of it.
inline Reference DistanceAtReference(long double r1, long double r2, long double area,
                                     long double start) {
  Reference d = start;
  for (int i = 0; i < 4; ++i) {
    const ReferenceLens lens = LensAtReference(r1, r2, d);
    d += (lens.area - Reference(area)) / lens.chord;
  }
  return d;
}

// The radius of circle 2 at which the lens has the given area, the same way.
inline Reference RadiusAtReference(long double known, long double d, long double area,
                                   long double start) {
  Reference r = start;
  for (int i = 0; i < 4; ++i) {
    const ReferenceLens lens = LensAtReference(known, r, d);
    r -= (lens.area - Reference(area)) / lens.arc2;
  }
  return r;
}

// |value - reference| in units in the last place of the reference as an
// extended real (2^(e - 63) for a reference in [2^e, 2^(e+1))).
inline long double UlpError(long double value, const Reference& reference) {
  if (reference == 0) return value == 0 ? 0.0L : INFINITY;
  const int e = std::ilogb(static_cast<long double>(abs(reference)));
  const Reference ulp = ldexp(Reference(1), e - 63);
  return static_cast<long double>(abs(Reference(value) - reference) / ulp);
}
