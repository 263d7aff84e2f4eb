// The three-set fit's minimax refinement: lowering diagError, the largest
// difference of a region's share, by Lawson's iteration and by sequential
// linear programming.
#pragma once

#include "diagram/three_fit_problem.h"

namespace three_fit {

// Lawson's iteration from `from`: the best fit of its rounds, or `from`.
Candidate Minimax(const Problem& p, const Candidate& from);
// Sequential linear programming from `from`: the best fit of its steps, or
// `from`.
Candidate SequentialMinimax(const Problem& p, const Candidate& from);

}  // namespace three_fit
