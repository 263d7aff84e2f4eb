// The lens area in 128-bit, then 256-bit arithmetic: the last word on which
// side of a rounding boundary the true area lies, where the extended
// evaluation's error bound leaves it open.
#pragma once

#include "numeric/pair_arithmetic.h"

// Where the lens area of r1, r2, d lies against `target`, each input the
// exact sum of its pair (a midpoint between neighbouring extended reals is
// one): -1 below, +1 above, 0 within 2^-230 of the two values (no decision:
// the true area of such inputs is never that close to a boundary but at 0,
// where the comparison is exact). The inputs are finite, r1, r2 and d >= 0.
//
//   PreciseAreaSign({2, 0}, {1, 0}, {2.5L, 0}, {0.5L, 0})  -> +1 (0.52241...)
//   PreciseAreaSign({2, 0}, {1, 0}, {3, 0}, {0, 0})        -> 0 (apart: exactly 0)
int PreciseAreaSign(pairs::Pair r1, pairs::Pair r2, pairs::Pair d, pairs::Pair target);
