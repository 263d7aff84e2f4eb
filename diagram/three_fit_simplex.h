// The three-set fit's small linear programme, solved by the simplex method.
#pragma once

#include <array>
#include <cstddef>

#include "diagram/three_fit_problem.h"

namespace three_fit {

// The largest of the linearised differences lowered by a small linear
// programme: maximise c x subject to a x <= b, x >= 0, b >= 0 (so x = 0 is a
// vertex to start from), by the simplex method with Bland's rule, which
// cannot cycle and picks the same pivots on every platform. Gives false
// where the programme is unbounded or takes too many pivots.
constexpr std::size_t kLpColumns = 2 * kFree + 1;
constexpr std::size_t kLpRows = 3 * kRegions + 2 * kFree + 1;
struct LinearProgramme {
  std::array<std::array<double, kLpColumns>, kLpRows> a{};
  std::array<double, kLpRows> b{};
  std::size_t rows = 0;
  std::array<double, kLpColumns> c{};
};

bool SolveLinear(const LinearProgramme& lp, std::array<double, kLpColumns>& x);

}  // namespace three_fit
