#include "diagram/three_fit_refine.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "diagram/three_fit_layout.h"
#include "diagram/three_fit_problem.h"

namespace three_fit {
namespace {

// The residuals: the seven shares' differences, each weighted.
// With them, for a non-empty region below kBarrierStart of its share, a
// barrier that grows without bound as the region shrinks, so a fit that has
// every region slides along the floor instead of stopping at it.
constexpr int kResiduals = 2 * kRegions;
using Residuals = std::array<double, kResiduals>;

Residuals ResidualsOf(const Problem& p, const Shares& fitted, const Shares& weight) {
  Residuals r{};
  for (std::size_t m = 0; m < kRegions; ++m) {
    r[m] = std::sqrt(weight[m]) * (fitted[m] - p.asked[m]);
    const double start = kBarrierStart * p.asked[m];
    if (Held(p, m) && fitted[m] < start) {
      const double x = fitted[m] > 0 ? start / fitted[m] - 1 : 1e150;
      r[kRegions + m] = kBarrierWeight * x * x;
    }
  }
  return r;
}

// Whether every non-empty region keeps its floor inside the fit, a margin
// above the rule's tenth.
bool Keeps(const Problem& p, const Shares& fitted) {
  for (std::size_t m = 0; m < kRegions; ++m)
    if (Held(p, m) && fitted[m] < kPresenceFloor * p.asked[m]) return false;
  return true;
}

double CostOf(const Residuals& r) {
  double sum = 0;
  for (double x : r) sum += x * x;
  return sum;
}

// Solves the small system a x = b by Gaussian elimination with pivoting.
std::array<double, kFree> SolveSmall(std::array<std::array<double, kFree>, kFree> a,
                                     std::array<double, kFree> b) {
  for (std::size_t col = 0; col < kFree; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < kFree; ++row)
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    if (a[col][col] == 0) continue;
    for (std::size_t row = col + 1; row < kFree; ++row) {
      const double f = a[row][col] / a[col][col];
      for (std::size_t k = col; k < kFree; ++k) a[row][k] -= f * a[col][k];
      b[row] -= f * b[col];
    }
  }
  std::array<double, kFree> x{};
  for (std::size_t col = kFree; col-- > 0;) {
    double s = b[col];
    for (std::size_t k = col + 1; k < kFree; ++k) s -= a[col][k] * x[k];
    x[col] = a[col][col] != 0 ? s / a[col][col] : 0;
  }
  return x;
}

}  // namespace

// Levenberg-Marquardt from `start` on the weighted residuals, every step
// projected onto the pair rules; the Jacobian by central differences.
Layout Refine(const Problem& p, Layout start, const Shares& weight, int max_steps) {
  Project(p, start);
  std::array<double, kFree> v = FreeOf(p, start);
  const Shares at_start = SharesOf(LayoutOf(p, v));
  Residuals r = ResidualsOf(p, at_start, weight);
  double cost = CostOf(r);
  // A start that has every region keeps it: steps that would lose one are refused.
  const bool keep = Keeps(p, at_start);
  double lambda = 1e-3;
  const double scale = std::sqrt(p.set[static_cast<std::size_t>(p.fixed)]);
  for (int step = 0; step < max_steps && cost > 1e-30; ++step) {
    std::array<Residuals, kFree> column{};
    for (std::size_t k = 0; k < kFree; ++k) {
      const double h = 1e-6 * (std::fabs(v[k]) > scale ? std::fabs(v[k]) : scale);
      std::array<double, kFree> up = v, down = v;
      up[k] += h;
      down[k] -= h;
      const Residuals ru = ResidualsOf(p, SharesOf(LayoutOf(p, up)), weight);
      const Residuals rd = ResidualsOf(p, SharesOf(LayoutOf(p, down)), weight);
      for (std::size_t i = 0; i < kResiduals; ++i) column[k][i] = (ru[i] - rd[i]) / (2 * h);
    }
    std::array<std::array<double, kFree>, kFree> normal{};
    std::array<double, kFree> gradient{};
    for (std::size_t a = 0; a < kFree; ++a) {
      for (std::size_t b = 0; b < kFree; ++b) {
        double s = 0;
        for (std::size_t i = 0; i < kResiduals; ++i) s += column[a][i] * column[b][i];
        normal[a][b] = s;
      }
      double g = 0;
      for (std::size_t i = 0; i < kResiduals; ++i) g += column[a][i] * r[i];
      gradient[a] = -g;
    }
    bool improved = false;
    for (int attempt = 0; attempt < 12 && !improved; ++attempt) {
      std::array<std::array<double, kFree>, kFree> damped = normal;
      for (std::size_t k = 0; k < kFree; ++k) damped[k][k] += lambda * (normal[k][k] + 1e-12);
      const std::array<double, kFree> delta = SolveSmall(damped, gradient);
      std::array<double, kFree> trial = v;
      for (std::size_t k = 0; k < kFree; ++k) trial[k] += delta[k];
      Layout moved = LayoutOf(p, trial);
      Project(p, moved);
      trial = FreeOf(p, moved);
      const Shares shares = SharesOf(LayoutOf(p, trial));
      const Residuals rt = ResidualsOf(p, shares, weight);
      const double trial_cost = CostOf(rt);
      if (trial_cost < cost && (!keep || Keeps(p, shares))) {
        improved = true;
        const bool stalled = cost - trial_cost < 1e-10 * cost;
        v = trial;
        r = rt;
        cost = trial_cost;
        lambda = lambda * 0.3 > 1e-12 ? lambda * 0.3 : 1e-12;
        if (stalled) step = max_steps;
      } else {
        lambda *= 8;
      }
    }
    if (!improved) break;
  }
  return LayoutOf(p, v);
}

}  // namespace three_fit
