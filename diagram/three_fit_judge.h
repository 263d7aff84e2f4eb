// The three-set fit's measure of a layout (its shares, diagError, sum of
// squares, whether it keeps every region and how many empty regions it
// draws) and the order of two fits. Inline, as every trial is judged.
#pragma once

#include <cmath>
#include <cstddef>

#include "diagram/three_fit_layout.h"
#include "diagram/three_fit_problem.h"

namespace three_fit {

inline Candidate Judge(const Problem& p, const Layout& layout) {
  Candidate c;
  c.layout = layout;
  c.fitted = SharesOf(layout);
  c.kept = true;
  for (std::size_t m = 0; m < kRegions; ++m) {
    const double e = std::fabs(c.fitted[m] - p.asked[m]);
    if (e > c.diag_error) c.diag_error = e;
    c.cost += e * e;
    if (Held(p, m) && c.fitted[m] < kKeptShare * p.asked[m]) c.kept = false;
    if (p.keep_empty && p.asked[m] == 0 && c.fitted[m] > kEmptyShare) ++c.empty_with_area;
  }
  return c;
}

inline bool Better(const Candidate& a, const Candidate& b) {
  if (a.kept != b.kept) return a.kept;
  if (a.empty_with_area != b.empty_with_area) return a.empty_with_area < b.empty_with_area;
  return a.diag_error < b.diag_error;
}

}  // namespace three_fit
