// The three-set fit's least-squares refinement: Levenberg-Marquardt on the
// weighted differences of the shares, with a barrier that keeps every
// region a start has.
#pragma once

#include "diagram/three_fit_problem.h"

namespace three_fit {

// The layout fitted from `start` with the regions' weights, in at most
// `max_steps` steps.
Layout Refine(const Problem& p, Layout start, const Shares& weight, int max_steps);

}  // namespace three_fit
