// A diagram of two or three named sets as circles: what the fit gives and
// every picture, answer and data format reads. Sizes are areas in the
// input's units (a count will do), so a set of size S alone is a circle of
// radius sqrt(S / pi).
#pragma once

#include <string>
#include <vector>

#include "numeric/extended.h"

// The most sets a diagram draws.
inline constexpr int kMaxDiagramSets = 3;

struct SetCircle {
  Extended x = 0;
  Extended y = 0;
  Extended r = 0;
};

// One disjoint region: the points inside exactly the sets of `sets` (bit i
// for set i: 0b101 is "in sets 0 and 2, not in set 1").
struct RegionFigure {
  unsigned sets = 0;
  Extended asked = 0;   // the region's size as given, disjoint, in the input's units
  Extended fitted = 0;  // the area the circles give it, in the same units
};

struct SetDiagram {
  std::vector<std::string> names;     // one a set, 2 or 3 of them
  std::vector<SetCircle> circles;     // one a set, in the order of `names`
  std::vector<RegionFigure> regions;  // 2^n - 1 of them, `sets` 1, 2, ... in turn
  // The largest |fitted share - asked share| over the regions, the shares
  // taken of the union (eulerr's and venneuler's diagError).
  Extended diag_error = 0;
  // venneuler's stress: sum (fitted - b asked)^2 / sum fitted^2 with b the
  // least-squares factor sum(fitted asked) / sum(asked^2).
  Extended stress = 0;
  // Plain sentences, each ending in a period: where a region of size 0
  // could not be kept empty, and the like.
  std::vector<std::string> notes;
};
