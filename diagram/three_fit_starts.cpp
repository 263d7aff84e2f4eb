/*
 * Builds starting layouts by plane geometry. Two circles go on the x axis, and the third is placed
 * from its distances or on the crossing of the other two. Pair distances come from solving the
 * two-set diagram.
 */
#include "diagram/three_fit_starts.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "diagram/diagram_solve.h"
#include "diagram/three_fit_layout.h"
#include "diagram/three_fit_problem.h"

namespace three_fit {

Layout Triangle(const std::array<double, 3>& r, double d01, double d02, double d12, bool flip) {
  Layout c{};
  for (std::size_t i = 0; i < 3; ++i) c[i].r = r[i];
  c[1].x = d01;
  if (d01 > 0) {
    // By the law of cosines, d01 = 4, d02 = 3, d12 = 5 give x = 0, y = 3; flipped, x = 4, which
    // swaps the distances to circles 0 and 1.
    double x = (d02 * d02 - d12 * d12 + d01 * d01) / (2 * d01);
    const double y2 = d02 * d02 - x * x;
    c[2].x = flip ? d01 - x : x;
    c[2].y = y2 > 0 ? std::sqrt(y2) : 0;
  } else {
    c[2].x = d02;
  }
  return c;
}

Layout AllRegionsStart(const std::array<double, 3>& r, double exact_d, bool exact_crosses,
                       std::array<int, 3> order) {
  const auto big = static_cast<std::size_t>(order[0]), mid = static_cast<std::size_t>(order[1]),
             small = static_cast<std::size_t>(order[2]);
  const double ra = r[big], rb = r[mid];
  // Without a crossing this is the larger radius: ra = 3, rb = 2 give (1 + 5) / 2 = 3.
  const double d = exact_crosses ? exact_d : (std::fabs(ra - rb) + ra + rb) / 2;
  Layout c{};
  for (std::size_t i = 0; i < 3; ++i) c[i].r = r[i];
  c[big] = {0, 0, ra};
  c[mid] = {d, 0, rb};
  const double x = d / 2 + (ra - rb) * ((ra + rb) / (2 * d));
  const double y2 = ra * ra - x * x;
  c[small] = {x, y2 > 0 ? std::sqrt(y2) : 0, r[small]};
  Canonical(c);
  return c;
}

PairStart PairDistance(Extended size_i, Extended size_j, Extended overlap) {
  const DiagramResult result = SolveDiagram({size_i, size_j, overlap, 0});
  PairStart s;
  // A failed solve returns all three distances as 0.
  if (result.outcome != DiagramOutcome::kSolved) return s;
  s.d = static_cast<double>(result.diagram.d);
  s.low = static_cast<double>(result.diagram.d_low);
  s.high = std::isfinite(result.diagram.d_high) ? static_cast<double>(result.diagram.d_high) : s.d;
  return s;
}

}  // namespace three_fit
