/*
 * Searches around a given fit without derivatives, using a simplex of six points in the space of
 * the five free lengths. A point is scored by building its layout, projecting that onto the pair
 * rules and judging it, while the point itself stays unprojected. The worst point is replaced or
 * the simplex shrunk until the scores agree or the steps run out, and the best point then competes
 * with the given fit.
 */
#include "diagram/three_fit_polish.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "diagram/three_fit_judge.h"
#include "diagram/three_fit_layout.h"
#include "diagram/three_fit_problem.h"

namespace three_fit {

// Nelder-Mead on diagError itself from a fit, over the five free lengths:
// the largest difference has corners Levenberg-Marquardt does not see. A
// trial that loses a region the start keeps, or gives area to an empty
// region the start keeps empty, counts as no better.
Candidate Polished(const Problem& p, const Candidate& from, bool no_sliver, int steps) {
  constexpr std::size_t n = kFree;
  const Candidate base = Judge(p, from.layout);
  auto score = [&](const std::array<double, n>& v) {
    Layout c = LayoutOf(p, v);
    Project(p, c);
    const Candidate t = Judge(p, c);
    // Infinity sorts a refused trial behind every finite score, so the simplex backs away from it.
    if ((base.kept && !t.kept) || t.empty_with_area > base.empty_with_area)
      return std::numeric_limits<double>::infinity();
    for (std::size_t m = 0; m < kRegions && no_sliver && p.keep_empty; ++m)
      if (p.asked[m] == 0 && base.fitted[m] == 0 && t.fitted[m] > 0)
        return std::numeric_limits<double>::infinity();
    return t.diag_error;
  };
  std::array<std::array<double, n>, n + 1> x{};
  std::array<double, n + 1> f{};
  x[0] = FreeOf(p, from.layout);
  const double scale = std::sqrt(p.set[static_cast<std::size_t>(p.fixed)]);
  for (std::size_t i = 1; i <= n; ++i) {
    x[i] = x[0];
    // The scale is a lower bound for the offset, so a length at 0 still moves: with scale 0.8 it
    // starts 0.0008 away.
    x[i][i - 1] += 1e-3 * (std::fabs(x[0][i - 1]) > scale ? std::fabs(x[0][i - 1]) : scale);
  }
  for (std::size_t i = 0; i <= n; ++i) f[i] = score(x[i]);
  for (int iteration = 0; iteration < steps; ++iteration) {
    // Order: best first (a stable insertion sort).
    for (std::size_t i = 1; i <= n; ++i)
      for (std::size_t j = i; j > 0 && f[j] < f[j - 1]; --j) {
        std::swap(f[j], f[j - 1]);
        std::swap(x[j], x[j - 1]);
      }
    // Written negated so that NaN stops the loop too, as when every score is infinite.
    if (!(f[n] - f[0] > 1e-15 * f[0])) break;
    std::array<double, n> centre{};
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t k = 0; k < n; ++k) centre[k] += x[i][k] / n;
    // The centre leaves out the worst point x[n]; t = -1 mirrors that point through it, -2 goes
    // twice as far, and 0.5 stops halfway on its own side.
    auto along = [&](double t) {
      std::array<double, n> y{};
      for (std::size_t k = 0; k < n; ++k) y[k] = centre[k] + t * (x[n][k] - centre[k]);
      return y;
    };
    const std::array<double, n> reflected = along(-1);
    const double fr = score(reflected);
    if (fr < f[0]) {
      const std::array<double, n> expanded = along(-2);
      const double fe = score(expanded);
      if (fe < fr) {
        x[n] = expanded;
        f[n] = fe;
      } else {
        x[n] = reflected;
        f[n] = fr;
      }
    } else if (fr < f[n - 1]) {
      x[n] = reflected;
      f[n] = fr;
    } else {
      const std::array<double, n> contracted = along(fr < f[n] ? -0.5 : 0.5);
      const double fc = score(contracted);
      if (fc < (fr < f[n] ? fr : f[n])) {
        x[n] = contracted;
        f[n] = fc;
      } else {
        for (std::size_t i = 1; i <= n; ++i) {
          for (std::size_t k = 0; k < n; ++k) x[i][k] = x[0][k] + (x[i][k] - x[0][k]) / 2;
          f[i] = score(x[i]);
        }
      }
    }
  }
  // The last iteration may have changed points after the sort, so x[0] need not be the best.
  std::size_t best = 0;
  for (std::size_t i = 1; i <= n; ++i)
    if (f[i] < f[best]) best = i;
  Layout c = LayoutOf(p, x[best]);
  // The score belongs to the projected layout, so the raw point must be projected again.
  Project(p, c);
  const Candidate polished = Judge(p, c);
  return Better(polished, from) ? polished : from;
}

}  // namespace three_fit
