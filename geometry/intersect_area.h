// The area that two circles share: the lens between them.
#pragma once

#include "numeric/extended.h"

// IntersectArea(r1, r2, d): circles of radii r1 and r2 whose centres lie d
// apart. Every expression is evaluated left to right in extended precision.
//
//   IntersectArea(2, 1, 2.5) -> 0.52241930206...   (the lens)
//   IntersectArea(1, 1, 1)   -> 2*pi/3 - sqrt(3)/2 = 1.2283697...
//   IntersectArea(2, 1, 3)   -> 0                  (touching from outside, or apart)
//   IntersectArea(2, 1, 1)   -> pi                 (touching from inside, nested, concentric)
//   IntersectArea(0, 1, 2)   -> 0
//
// The signs of the inputs are not tested. Throws ArithFault(kOverflow) when
// an intermediate passes the extended range (lengths of about 10^1233 and
// more); nothing else can fail.
//
// Where the formula cancels. Near a tangency of very unequal circles the
// formula subtracts terms far larger than the lens (r1^2 acos(c1) and the
// root are both about r1 r2 for a lens of area about r2^2), and it takes arc
// cosines of values within rounding of +-1, where each ulp of the cosine
// moves the angle by ulp / sin; IntersectArea(1e7, 1, 1e7 + 0.5) would come
// out -17.3 instead of 0.614. So the formula's answer stands only where a
// bound on its error E, formed from values the formula has, is within the
// tolerance t = min(2^-32, 2^-20 A) for its answer A (2^-32 is far below
// the finest step, 0.0001; for areas under 2^-12 a millionth of the area
// itself), and 0 <= A <= pi min(r1, r2)^2. Everywhere else the answer is
// ExactIntersectArea rounded to the extended real (never above the smaller
// circle's area), which holds every digit however thin the lens.
//
//   IntersectArea(1e7, 1, 1e7 + 0.5) -> 0.6142...   (exact area)
//   IntersectArea(1e6, 1, 1e6 + 0.999) -> 0.0000596... (exact area)
//
// The bound, with u = 2^-64 the unit roundoff, to first order in u:
// - each factor Fi is two sums, off by at most u (|first sum| + |Fi|) <= 2u F4,
//   so the root, of four factors, is off by at most
//   u root (1.5 F4 / min(F1, F2, F3) + 4.5), half of that in 0.5 root;
// - the numerators d^2 +- r1^2 -+ r2^2 are off by at most 3u S, S = d^2 + r1^2
//   + r2^2, so ci is off by dci <= u (3S / (2 d ri) + 2); an arc cosine moves
//   by at most 20 (dci + u) / si with si = sqrt(1 - ci^2) as computed (its own
//   rounding included, and valid down to si^2 of a few ulps, where the
//   square-root law of the arc cosine at +-1 takes over), which ri^2 turns
//   into at most 60 u S ri / (d si);
// - the products, sums and arc tangents add at most 8u (r1^2 a1 + r2^2 a2)
//   <= 8 pi u (r1^2 + r2^2).
// Each term is held to a quarter of t (the products' term with five to spare).
// A coarse form is tried first, a few operations: with root = 2 d h
// (h the half chord, so d si = root / (2 ri)), S <= F4^2, ri <= F4 and
// min(F1, F2, F3) >= root^2 / F4^3, every term is within its quarter of 2^-32
// once 960 u F4^4 / 2^-32 <= root. Only where that fails, or the area is
// below 2^-12, are the finer terms formed. Near-tangent factors that make the
// product P <= 0 answer 0 only where F1 is below minus its error, or is 0
// with both of its sums exact; a cosine rounded past +-1 takes the exact area.
//
// Nested is decided on the exact difference: where only the rounding of
// r1 - r2 makes d equal to |r1 - r2| while the exact difference is smaller,
// the circles overlap, and the answer is the exact area (the unit circle
// whose centre lies on the edge of a circle of radius 1e20 shares about half
// of itself, not all).
//
//   IntersectArea(1e20, 1, 1e20) -> 1.5707963... (exact area; pi/2 to 18 digits)
Extended IntersectArea(Extended r1, Extended r2, Extended d);

// The smaller circle's area, pi * min(r1, r2)^2, with r1 when r1 < r2 and r2
// otherwise; the square is formed first. Throws ArithFault(kOverflow).
Extended SmallerCircleArea(Extended r1, Extended r2);
