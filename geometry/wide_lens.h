// The lens where scaling cannot hold it (geometry/exact_area.cpp): lengths
// or gaps more than 2^-2500 apart, or an area below the normal range, with
// every quantity a wide pair (numeric/pair_arithmetic.h), a pair of extended
// reals with an exponent of its own, so that nothing overflows or
// underflows on the way and the result is rounded once.
//
//   WideLens(1, 0x1p-3000L, 1, Parts::kArea) -> {area (pi/2) 2^-6000: half the small circle}
//   WideLens(1e4000L, 1e4000L, 1e4000L, Parts::kArea) -> ArithFault(kOverflow)
#pragma once

#include "geometry/exact_area.h"
#include "geometry/scaled_lens.h"
#include "numeric/extended.h"
#include "numeric/pair_arithmetic.h"

namespace wide_lens {

// The lens of a true lens (both gaps positive, inputs finite) without
// scaling: the gaps formed exactly, the depths, the segments and, as asked,
// the chord and the arcs. Failures: lengths whose sum or an area past the
// extended range raise ArithFault(kOverflow).
LensSlopes WideLens(Extended r1, Extended r2, Extended d, scaled_lens::Parts parts);

// A wide area as an extended real and what its rounding left off (0 where
// the area is below the normal range); past the extended range
// ArithFault(kOverflow).
LensSlopes WideArea(const pairs::WidePair& area);

}  // namespace wide_lens
