// The three-set fit's Nelder-Mead on diagError.
#pragma once

#include "diagram/three_fit_problem.h"

namespace three_fit {

// `from` polished in at most `steps` iterations, or `from` itself where that
// is no better; with `no_sliver`, an empty region `from` has at no area
// stays at none.
Candidate Polished(const Problem& p, const Candidate& from, bool no_sliver, int steps);

}  // namespace three_fit
