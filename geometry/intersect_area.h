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
Extended IntersectArea(Extended r1, Extended r2, Extended d);

// The smaller circle's area, pi * min(r1, r2)^2, with r1 when r1 < r2 and r2
// otherwise; the square is formed first. Throws ArithFault(kOverflow).
Extended SmallerCircleArea(Extended r1, Extended r2);
