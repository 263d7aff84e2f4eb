// The three-set fit's repair of lost regions: moves that give a non-empty
// region that has too little of its share room for it.
#pragma once

#include "diagram/three_fit_problem.h"

namespace three_fit {

// The layout `c` with its short regions given their presence target where
// a move does it.
Layout Repaired(const Problem& p, Layout c);

}  // namespace three_fit
