#include "diagram/three_fit_choose.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

#include "diagram/three_fit_judge.h"
#include "diagram/three_fit_layout.h"
#include "diagram/three_fit_minimax.h"
#include "diagram/three_fit_polish.h"
#include "diagram/three_fit_problem.h"
#include "diagram/three_fit_refine.h"
#include "diagram/three_fit_repair.h"
#include "diagram/three_fit_starts.h"

namespace three_fit {

// The best layout of three non-empty sets, in shares.
Candidate FitThree(const Problem& p, const std::array<Extended, 3>& set,
                   const std::array<Extended, 3>& pair) {
  std::array<double, 3> r{};
  for (std::size_t i = 0; i < 3; ++i) r[i] = std::sqrt(p.set[i] / kPiDouble);
  std::array<PairStart, 3> d{};
  for (std::size_t q = 0; q < 3; ++q)
    d[q] = PairDistance(set[static_cast<std::size_t>(kPairEnds[q][0])],
                        set[static_cast<std::size_t>(kPairEnds[q][1])], pair[q]);
  // The starts: the exact pairs; the ranges' other ends; the distances
  // stretched and shrunk; the third circle on the other side.
  struct Variant {
    std::array<double, 3> factor;
    bool flip;
    bool other_end;
  };
  constexpr Variant kVariants[] = {
      {{1, 1, 1}, false, false},          {{1, 1, 1}, false, true},
      {{1, 1, 1}, true, false},           {{0.8, 1.1, 1.1}, false, false},
      {{1.1, 0.8, 1.1}, false, false},    {{1.1, 1.1, 0.8}, false, false},
      {{1.25, 1.25, 1.25}, false, false},
  };
  Shares weight;
  weight.fill(1);
  Candidate best, best_lost, first;
  bool any = false, lost_any = false;
  std::array<int, 3> order = {0, 1, 2};
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b)
      if (p.set[static_cast<std::size_t>(order[static_cast<std::size_t>(b)])] >
          p.set[static_cast<std::size_t>(order[static_cast<std::size_t>(a)])])
        std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
  {
    // Sizes that three circles give exactly are met from the exact pairs.
    first = Judge(p, Refine(p, Triangle(r, d[0].d, d[1].d, d[2].d, false), weight, kMaxSteps));
    if (first.kept && first.empty_with_area == 0 && first.diag_error < 1e-13) return first;
  }
  {
    const int lo = order[0] < order[1] ? order[0] : order[1];
    const int hi = order[0] < order[1] ? order[1] : order[0];
    const PairStart& top = d[static_cast<std::size_t>(lo + hi - 1)];
    const bool crosses = top.low == top.high && top.d > 0;
    best = Judge(
        p, Refine(p, Repaired(p, AllRegionsStart(r, top.d, crosses, order)), weight, kMaxSteps));
    any = true;
  }
  std::array<Layout, std::size(kVariants)> tried{};
  std::size_t tried_count = 0;
  for (const Variant& v : kVariants) {
    std::array<double, 3> dist{};
    for (std::size_t q = 0; q < 3; ++q) {
      const double base = v.other_end ? (d[q].low + (d[q].high - d[q].low) / 2) : d[q].d;
      dist[q] = base * v.factor[q];
    }
    const Layout start = Triangle(r, dist[0], dist[1], dist[2], v.flip);
    // A start met before (a range with one end, a flip of a line) is skipped.
    bool seen = false;
    for (std::size_t k = 0; k < tried_count; ++k) {
      bool same = true;
      for (std::size_t i = 0; i < 3; ++i)
        same = same && tried[k][i].x == start[i].x && tried[k][i].y == start[i].y;
      seen = seen || same;
    }
    if (seen) continue;
    tried[tried_count++] = start;
    Candidate c = tried_count == 1 ? first : Judge(p, Refine(p, start, weight, kMaxSteps));
    if (!c.kept && (!lost_any || c.diag_error < best_lost.diag_error)) {
      best_lost = c;
      lost_any = true;
    }
    if (!any || Better(c, best)) {
      best = c;
      any = true;
    }
    if (best.kept && best.empty_with_area == 0 && best.diag_error < 1e-13) break;
  }
  // Still short of a region: every circle in turn at the crossing of the
  // other two, those at their exact distance and halfway.
  for (int small = 0; small < 3 && !best.kept; ++small) {
    const std::array<int, 3> turn = {(small + 1) % 3, (small + 2) % 3, small};
    const int lo = turn[0] < turn[1] ? turn[0] : turn[1];
    const int hi = turn[0] < turn[1] ? turn[1] : turn[0];
    const PairStart& pair_start = d[static_cast<std::size_t>(lo + hi - 1)];
    for (bool exact : {true, false}) {
      const bool crosses = exact && pair_start.low == pair_start.high && pair_start.d > 0;
      const Candidate c =
          Judge(p, Refine(p, Repaired(p, AllRegionsStart(r, pair_start.d, crosses, turn)), weight,
                          kMaxSteps));
      if (Better(c, best)) best = c;
    }
  }
  // The best fit that lost a region, given room for it and fitted again.
  if (lost_any) {
    const Candidate c = Judge(p, Refine(p, Repaired(p, best_lost.layout), weight, kMaxSteps));
    if (Better(c, best)) best = c;
  }
  // diagError lowered two ways from the best fit, the better kept: the
  // linear steps at once, and after Lawson's iteration and Nelder-Mead (each
  // finds the lower minimum on some problems).
  if (best.diag_error > 1e-13) {
    const Candidate direct = Polished(p, SequentialMinimax(p, best), true, kLinearPolishSteps);
    best = Polished(p, SequentialMinimax(p, Polished(p, Minimax(p, best), false, kPolishSteps)),
                    true, kLinearPolishSteps);
    if (Better(direct, best)) best = direct;
  }
  return best;
}

}  // namespace three_fit
