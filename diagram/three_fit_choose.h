// The three-set fit's search: the starts refined, the lost regions
// repaired, diagError lowered, and the best fit chosen.
#pragma once

#include <array>

#include "diagram/three_fit_problem.h"
#include "numeric/extended.h"

namespace three_fit {

// The best layout of three non-empty sets, in shares.
Candidate FitThree(const Problem& p, const std::array<Extended, 3>& set,
                   const std::array<Extended, 3>& pair);

}  // namespace three_fit
