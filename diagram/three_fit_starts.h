// The three-set fit's starts: the pairs' distances from their overlaps, the
// triangle of three distances, and a start with all seven regions.
#pragma once

#include <array>

#include "diagram/three_fit_problem.h"
#include "numeric/extended.h"

namespace three_fit {

// The triangle of three distances: circle 0 at the origin, 1 on +x, 2 above
// (on the axis where the distances make no triangle).
Layout Triangle(const std::array<double, 3>& r, double d01, double d02, double d12, bool flip);

// A start with all seven regions: the two larger sets crossing (at their
// exact distance where they cross, else halfway between nested and apart),
// the smallest centred where their edges cross, so it holds a piece of each
// of the four regions there.
Layout AllRegionsStart(const std::array<double, 3>& r, double exact_d, bool exact_crosses,
                       std::array<int, 3> order);

// The distance at which pair (i, j) shares its overlap exactly, and the
// distances that share the same (nested or apart), as SolveDiagram gives
// them on the shares.
struct PairStart {
  double d = 0, low = 0, high = 0;
};
PairStart PairDistance(Extended size_i, Extended size_j, Extended overlap);

}  // namespace three_fit
