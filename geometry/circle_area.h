// The whole circle beside the lens: pi r^2, the area of nested circles (and
// the most two circles can share), to the last bits of an extended real
// with what its rounding left off, as the lens's evaluations give areas.
//
//   CircleArea(1)           -> {area kPi, area_low kPiLow}
//   CircleArea(0x1p-8200L)  -> {area pi 2^-16400 rounded once (subnormal), area_low 0}
//   CircleArea(0)           -> {area 0}
#pragma once

#include "geometry/exact_area.h"
#include "numeric/extended.h"

namespace circle_area {

// pi r^2 for a finite r >= 0 (chord and arcs 0): in a pair of extended
// reals where r lies within 2^+-kLengthReach (numeric/extended_bits.h), in a
// wide pair beyond. Past the extended range ArithFault(kOverflow); below the
// smallest subnormal 0.
LensSlopes CircleArea(Extended r);

}  // namespace circle_area
