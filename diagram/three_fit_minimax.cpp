#include "diagram/three_fit_minimax.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "diagram/three_fit_judge.h"
#include "diagram/three_fit_layout.h"
#include "diagram/three_fit_problem.h"
#include "diagram/three_fit_refine.h"
#include "diagram/three_fit_simplex.h"

namespace three_fit {

// Sequential linear programming on diagError itself: at each step the
// shares linearised (central differences), the step within a box that
// lowers the largest linearised difference most while every region kept
// stays above its floor; taken where the true diagError falls and no region
// is lost or newly drawn, the box doubled, else halved.
Candidate SequentialMinimax(const Problem& p, const Candidate& from) {
  Candidate best = from;
  std::array<double, kFree> v = FreeOf(p, from.layout);
  const double scale = std::sqrt(p.set[static_cast<std::size_t>(p.fixed)]);
  double box = 0.02 * scale;
  for (int step = 0; step < kLinearSteps && best.diag_error > 1e-13 && box > 1e-12 * scale;
       ++step) {
    const Shares at = best.fitted;
    std::array<Shares, kFree> column{};
    for (std::size_t k = 0; k < kFree; ++k) {
      const double h = 1e-6 * (std::fabs(v[k]) > scale ? std::fabs(v[k]) : scale);
      std::array<double, kFree> up = v, down = v;
      up[k] += h;
      down[k] -= h;
      const Shares su = SharesOf(LayoutOf(p, up)), sd = SharesOf(LayoutOf(p, down));
      for (std::size_t m = 0; m < kRegions; ++m) column[k][m] = (su[m] - sd[m]) / (2 * h);
    }
    bool moved = false;
    while (!moved && box > 1e-12 * scale) {
      // x = (d+ [5], d- [5], w): the step d+ - d-, the largest difference t0 - w.
      LinearProgramme lp;
      const double t0 = best.diag_error;
      for (std::size_t m = 0; m < kRegions; ++m) {
        const double e = at[m] - p.asked[m];
        for (int sign : {1, -1}) {
          auto& row = lp.a[lp.rows];
          for (std::size_t k = 0; k < kFree; ++k) {
            row[k] = sign * column[k][m];
            row[kFree + k] = -sign * column[k][m];
          }
          row[2 * kFree] = 1;
          const double rhs = t0 - sign * e;
          lp.b[lp.rows++] = rhs > 0 ? rhs : 0;
        }
        if (Held(p, m) && at[m] >= kPresenceFloor * p.asked[m]) {
          auto& row = lp.a[lp.rows];
          for (std::size_t k = 0; k < kFree; ++k) {
            row[k] = -column[k][m];
            row[kFree + k] = column[k][m];
          }
          lp.b[lp.rows++] = at[m] - kPresenceFloor * p.asked[m];
        }
      }
      for (std::size_t k = 0; k < 2 * kFree; ++k) {
        lp.a[lp.rows][k] = 1;
        lp.b[lp.rows++] = box;
      }
      lp.a[lp.rows][2 * kFree] = 1;
      lp.b[lp.rows++] = t0;
      lp.c[2 * kFree] = 1;
      std::array<double, kLpColumns> x{};
      if (!SolveLinear(lp, x) || !(x[2 * kFree] > 1e-15)) break;
      std::array<double, kFree> trial = v;
      for (std::size_t k = 0; k < kFree; ++k) trial[k] += x[k] - x[kFree + k];
      Layout layout = LayoutOf(p, trial);
      Project(p, layout);
      const Candidate c = Judge(p, layout);
      // An empty region the fit has at no area stays at none, a sliver too.
      bool sliver = false;
      for (std::size_t m = 0; m < kRegions; ++m)
        sliver =
            sliver || (p.keep_empty && p.asked[m] == 0 && best.fitted[m] == 0 && c.fitted[m] > 0);
      if ((!best.kept || c.kept) && c.empty_with_area <= best.empty_with_area && !sliver &&
          c.diag_error < best.diag_error) {
        best = c;
        v = FreeOf(p, layout);
        box *= 2;
        moved = true;
      } else {
        box /= 4;
      }
    }
    if (!moved) break;
  }
  return best;
}

// Lawson's iteration for the least largest difference: the weights grow
// with each region's difference, the sum of squares refitted each round.
Candidate Minimax(const Problem& p, const Candidate& from) {
  Candidate best = from;
  Shares weight;
  weight.fill(1);
  Layout layout = from.layout;
  for (int round = 0; round < kLawsonRounds; ++round) {
    Shares e{};
    double total = 0;
    const Shares fitted = SharesOf(layout);
    for (std::size_t m = 0; m < kRegions; ++m) {
      e[m] = std::fabs(fitted[m] - p.asked[m]);
      weight[m] *= e[m] + 1e-18;
      total += weight[m];
    }
    if (!(total > 0)) break;
    for (double& w : weight) w = w / total * kRegions;
    layout = Refine(p, layout, weight, kLawsonSteps);
    const Candidate c = Judge(p, layout);
    if (Better(c, best)) best = c;
  }
  return best;
}

}  // namespace three_fit
