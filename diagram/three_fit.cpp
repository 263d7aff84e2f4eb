#include "diagram/three_fit.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "diagram/diagram_solve.h"
#include "diagram/three_regions.h"
#include "geometry/exact_area.h"

namespace {

constexpr int kRegions = kThreeRegions;
constexpr double kPiDouble = std::numbers::pi;
// The share a region that has too little is given before the fit goes on.
constexpr double kPresenceTarget = 0.12;
// Where the barrier starts (a share of the asked share) and its weight.
constexpr double kBarrierStart = 0.25;
constexpr double kBarrierWeight = 0.03;
// The floor the fit keeps every non-empty region above once it has it.
constexpr double kPresenceFloor = 0.11;
// Iterations: Levenberg-Marquardt steps for each start, and Lawson's rounds.
constexpr int kMaxSteps = 80;
constexpr int kLawsonRounds = 12;
constexpr int kLawsonSteps = 12;
constexpr int kFree = 5;
// A region counts as kept in the fit from this much of its share: the rule's
// tenth and a margin, so the final areas in extended precision keep it too.
constexpr double kKeptShare = 0.101;
// Nelder-Mead's iterations on diagError at the end.
constexpr int kPolishSteps = 300;
// The same after the linear steps, which leave less to do.
constexpr int kLinearPolishSteps = 100;
// Steps of the sequential linear programme on diagError.
constexpr int kLinearSteps = 10;
// A region of size 0 counts as drawn in the fit above this share: below it
// the doubles cannot tell a sliver from rounding.
constexpr double kEmptyShare = 1e-12;

using Shares = std::array<double, kRegions>;
using Layout = std::array<RoughCircle, 3>;

bool HasSet(int region, int set) { return ((region + 1) >> set & 1) != 0; }

// What the data says each pair must keep: nothing in common, or one set
// inside the other.
enum class Tie { kNone, kApart, kInside, kEqual };
struct PairRule {
  int i = 0, j = 0;  // for kInside, i lies inside j
  Tie tie = Tie::kNone;
};

struct Problem {
  Shares asked{};               // shares of the union
  std::array<double, 3> set{};  // each set's share, inclusive
  int fixed = 0;                // the set whose radius stays fixed
  std::vector<PairRule> rules;
};

struct Candidate {
  Layout layout{};
  Shares fitted{};
  double diag_error = 0;
  double cost = 0;
  bool kept = false;        // every non-empty region above its tenth
  int empty_with_area = 0;  // regions of size 0 that have area
};

Shares SharesOf(const Layout& layout) {
  const std::array<double, kRegions> area = RoughThreeRegionAreas(layout);
  double total = 0;
  for (double a : area) total += a;
  Shares s{};
  for (int m = 0; m < kRegions; ++m)
    s[static_cast<std::size_t>(m)] = total > 0 ? area[static_cast<std::size_t>(m)] / total : 0;
  return s;
}

// The layout from the free lengths: two radii as squares (never negative),
// circle 1's x, circle 2's x and y.
Layout LayoutOf(const Problem& p, const std::array<double, kFree>& v) {
  Layout c{};
  int next = 0;
  for (int i = 0; i < 3; ++i) {
    if (i == p.fixed) {
      c[static_cast<std::size_t>(i)].r = std::sqrt(p.set[static_cast<std::size_t>(i)] / kPiDouble);
    } else {
      const double q = v[static_cast<std::size_t>(next++)];
      c[static_cast<std::size_t>(i)].r = q * q;
    }
  }
  c[1].x = v[2];
  c[2].x = v[3];
  c[2].y = v[4];
  return c;
}

std::array<double, kFree> FreeOf(const Problem& p, const Layout& c) {
  std::array<double, kFree> v{};
  int next = 0;
  for (int i = 0; i < 3; ++i) {
    if (i != p.fixed)
      v[static_cast<std::size_t>(next++)] = std::sqrt(c[static_cast<std::size_t>(i)].r);
  }
  v[2] = c[1].x;
  v[3] = c[2].x;
  v[4] = c[2].y;
  return v;
}

// Circle 0 at the origin, circle 1 on the +x axis, circle 2 above.
void Canonical(Layout& c) {
  for (std::size_t i = 1; i < 3; ++i) {
    c[i].x -= c[0].x;
    c[i].y -= c[0].y;
  }
  c[0].x = c[0].y = 0;
  const double d = std::sqrt(c[1].x * c[1].x + c[1].y * c[1].y);
  if (d > 0) {
    const double cs = c[1].x / d, sn = c[1].y / d;
    const double x = c[2].x * cs + c[2].y * sn, y = c[2].y * cs - c[2].x * sn;
    c[1] = {d, 0, c[1].r};
    c[2].x = x;
    c[2].y = y;
  }
  if (c[2].y < 0) c[2].y = -c[2].y;
}

// Moves circles so that every pair rule holds: apart ones at least
// touching, inner ones at most touching from inside; a few rounds, as one
// pair's move may upset another.
void Project(const Problem& p, Layout& c) {
  for (int round = 0; round < 4; ++round) {
    bool moved = false;
    for (const PairRule& rule : p.rules) {
      RoughCircle& a = c[static_cast<std::size_t>(rule.i)];
      RoughCircle& b = c[static_cast<std::size_t>(rule.j)];
      double dx = b.x - a.x, dy = b.y - a.y;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (rule.tie == Tie::kEqual) {
        if (a.r != b.r || d > 0) moved = true;
        (rule.j == p.fixed ? a.r : b.r) = rule.j == p.fixed ? b.r : a.r;
        b.x = a.x;
        b.y = a.y;
        continue;
      }
      double want = d;
      if (rule.tie == Tie::kApart && d < a.r + b.r) want = (a.r + b.r) * (1 + 1e-15);
      if (rule.tie == Tie::kInside && d > b.r - a.r)
        want = b.r > a.r ? (b.r - a.r) * (1 - 1e-15) : 0;
      if (want == d) continue;
      if (d == 0) {
        dx = 1;
        dy = 0;
      } else {
        dx /= d;
        dy /= d;
      }
      // The inner circle moves; apart, both move half the way.
      const double shift = want - d;
      if (rule.tie == Tie::kInside) {
        a.x = b.x - dx * want;
        a.y = b.y - dy * want;
      } else {
        a.x -= dx * shift / 2;
        a.y -= dy * shift / 2;
        b.x += dx * shift / 2;
        b.y += dy * shift / 2;
      }
      moved = true;
    }
    if (!moved) break;
  }
  Canonical(c);
}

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
    if (p.asked[m] > 0 && fitted[m] < start) {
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
    if (p.asked[m] > 0 && fitted[m] < kPresenceFloor * p.asked[m]) return false;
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

Candidate Judge(const Problem& p, const Layout& layout) {
  Candidate c;
  c.layout = layout;
  c.fitted = SharesOf(layout);
  c.kept = true;
  for (std::size_t m = 0; m < kRegions; ++m) {
    const double e = std::fabs(c.fitted[m] - p.asked[m]);
    if (e > c.diag_error) c.diag_error = e;
    c.cost += e * e;
    if (p.asked[m] > 0 && c.fitted[m] < kKeptShare * p.asked[m]) c.kept = false;
    if (p.asked[m] == 0 && c.fitted[m] > kEmptyShare) ++c.empty_with_area;
  }
  return c;
}

bool Better(const Candidate& a, const Candidate& b) {
  if (a.kept != b.kept) return a.kept;
  if (a.empty_with_area != b.empty_with_area) return a.empty_with_area < b.empty_with_area;
  return a.diag_error < b.diag_error;
}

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
    if ((base.kept && !t.kept) || t.empty_with_area > base.empty_with_area)
      return std::numeric_limits<double>::infinity();
    for (std::size_t m = 0; m < kRegions && no_sliver; ++m)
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
    if (!(f[n] - f[0] > 1e-15 * f[0])) break;
    std::array<double, n> centre{};
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t k = 0; k < n; ++k) centre[k] += x[i][k] / n;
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
  std::size_t best = 0;
  for (std::size_t i = 1; i <= n; ++i)
    if (f[i] < f[best]) best = i;
  Layout c = LayoutOf(p, x[best]);
  Project(p, c);
  const Candidate polished = Judge(p, c);
  return Better(polished, from) ? polished : from;
}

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

bool SolveLinear(const LinearProgramme& lp, std::array<double, kLpColumns>& x) {
  constexpr std::size_t width = kLpColumns + kLpRows;
  std::array<std::array<double, width + 1>, kLpRows + 1> t{};
  std::array<std::size_t, kLpRows> basis{};
  const std::size_t rows = lp.rows;
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < kLpColumns; ++j) t[i][j] = lp.a[i][j];
    t[i][kLpColumns + i] = 1;
    t[i][width] = lp.b[i];
    basis[i] = kLpColumns + i;
  }
  for (std::size_t j = 0; j < kLpColumns; ++j) t[rows][j] = -lp.c[j];
  for (int pivot = 0; pivot < 200; ++pivot) {
    std::size_t enter = width;
    for (std::size_t j = 0; j < kLpColumns + rows && enter == width; ++j)
      if (t[rows][j] < -1e-15) enter = j;
    if (enter == width) {
      x.fill(0);
      for (std::size_t i = 0; i < rows; ++i)
        if (basis[i] < kLpColumns) x[basis[i]] = t[i][width];
      return true;
    }
    std::size_t leave = rows;
    double ratio = 0;
    for (std::size_t i = 0; i < rows; ++i) {
      if (!(t[i][enter] > 1e-15)) continue;
      const double q = t[i][width] / t[i][enter];
      if (leave == rows || q < ratio || (q == ratio && basis[i] < basis[leave])) {
        leave = i;
        ratio = q;
      }
    }
    if (leave == rows) return false;
    const double scale = t[leave][enter];
    for (double& v : t[leave]) v /= scale;
    for (std::size_t i = 0; i <= rows; ++i) {
      if (i == leave || t[i][enter] == 0) continue;
      const double f = t[i][enter];
      for (std::size_t j = 0; j <= width; ++j) t[i][j] -= f * t[leave][j];
    }
    basis[leave] = enter;
  }
  return false;
}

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
        if (p.asked[m] > 0 && at[m] >= kPresenceFloor * p.asked[m]) {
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
        sliver = sliver || (p.asked[m] == 0 && best.fitted[m] == 0 && c.fitted[m] > 0);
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

// MovedFor's move of every circle.
Layout MovedAll(const Layout& c, int m, double t) {
  Layout out = c;
  const int mask = m + 1;
  if (mask == 7) {
    const double gx = (c[0].x + c[1].x + c[2].x) / 3, gy = (c[0].y + c[1].y + c[2].y) / 3;
    for (RoughCircle& k : out) {
      k.x += t * (gx - k.x);
      k.y += t * (gy - k.y);
    }
    return out;
  }
  std::array<std::size_t, 3> in{}, away{};
  std::size_t n_in = 0, n_away = 0;
  for (std::size_t i = 0; i < 3; ++i) (mask >> i & 1 ? in[n_in++] : away[n_away++]) = i;
  // The centre of the region's sets, which the others leave.
  double gx = 0, gy = 0;
  for (std::size_t q = 0; q < n_in; ++q) {
    gx += c[in[q]].x / static_cast<double>(n_in);
    gy += c[in[q]].y / static_cast<double>(n_in);
  }
  if (n_in == 2) {
    for (std::size_t q = 0; q < 2; ++q) {
      out[in[q]].x += t / 2 * (gx - c[in[q]].x);
      out[in[q]].y += t / 2 * (gy - c[in[q]].y);
    }
  }
  double reach = 0;
  for (const RoughCircle& k : c) reach = k.r > reach ? k.r : reach;
  for (std::size_t q = 0; q < n_away; ++q) {
    RoughCircle& k = out[away[q]];
    double dx = c[away[q]].x - gx, dy = c[away[q]].y - gy;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) {
      dx /= len;
      dy /= len;
    } else {
      dx = q == 0 ? 1 : -1;
      dy = 0;
    }
    k.x += t * reach * dx;
    k.y += t * reach * dy;
  }
  return out;
}

// Sixteen directions, cos and sin of k pi / 8, from square roots alone.
std::array<std::array<double, 2>, 16> Directions() {
  const double c1 = std::sqrt(2 + std::sqrt(2.0)) / 2, s1 = std::sqrt(2 - std::sqrt(2.0)) / 2;
  const double h = std::sqrt(0.5);
  const std::array<std::array<double, 2>, 4> quarter = {{{1, 0}, {c1, s1}, {h, h}, {s1, c1}}};
  std::array<std::array<double, 2>, 16> out{};
  for (std::size_t q = 0; q < 4; ++q) {
    for (std::size_t k = 0; k < 4; ++k) {
      const double x = quarter[k][0], y = quarter[k][1];
      // Turned by q quarter turns.
      const double tx = q == 0 ? x : q == 1 ? -y : q == 2 ? -x : y;
      const double ty = q == 0 ? y : q == 1 ? x : q == 2 ? -y : -x;
      out[4 * q + k] = {tx, ty};
    }
  }
  return out;
}

// A point for region m that circle k could reach: inside the region's other
// circles and outside the rest, by the widest margin, among points spread
// over every circle's disk and a little beyond. False when none is.
bool PointFor(const Layout& c, int m, std::size_t k, double& px, double& py) {
  static const std::array<std::array<double, 2>, 16> directions = Directions();
  const int mask = m + 1;
  double best = 0;
  bool found = false;
  for (const RoughCircle& around : c) {
    for (double reach : {0.0, 0.3, 0.6, 0.85, 0.97, 1.05, 1.3}) {
      for (const auto& u : directions) {
        const double x = around.x + reach * around.r * u[0], y = around.y + reach * around.r * u[1];
        double margin = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < 3; ++i) {
          if (i == k) continue;
          const double dx = x - c[i].x, dy = y - c[i].y;
          const double dist = std::sqrt(dx * dx + dy * dy);
          const double m_i = (mask >> i & 1) ? c[i].r - dist : dist - c[i].r;
          margin = m_i < margin ? m_i : margin;
        }
        if (margin > best) {
          best = margin;
          px = x;
          py = y;
          found = true;
        }
        if (reach == 0) break;
      }
    }
  }
  return found;
}

// A move that makes room for region m where it has none, growing with t:
// its sets' circles drawn together and the other circles pushed away (for
// the middle region, all three towards their centroid). Variant 3 moves
// every circle, variant k < 3 circle k alone; variant 4 + k moves circle k
// (one of the region's) towards the point PointFor finds, reaching it at t = 1.
// The aim of variant 4 + k: whether it applies, and the point.
struct Aim {
  bool found = false;
  double x = 0, y = 0;
};
Aim AimOf(const Layout& c, int m, int variant) {
  Aim aim;
  if (variant < 4) return aim;
  const auto k = static_cast<std::size_t>(variant - 4);
  if (((m + 1) >> k & 1) != 0) aim.found = PointFor(c, m, k, aim.x, aim.y);
  return aim;
}

Layout MovedFor(const Layout& c, int m, double t, int variant, const Aim& aim) {
  if (variant >= 4) {
    const auto k = static_cast<std::size_t>(variant - 4);
    Layout out = c;
    const double f = t < 1 ? t : 1;
    out[k].x += f * (aim.x - c[k].x);
    out[k].y += f * (aim.y - c[k].y);
    return out;
  }
  Layout out = MovedAll(c, m, t);
  if (variant == 3) return out;
  for (std::size_t i = 0; i < 3; ++i)
    if (static_cast<int>(i) != variant) out[i] = c[i];
  return out;
}

// How far the non-empty regions fall short of their presence target: the
// sum of each one's missing part of its target, 0 when every one has it.
double Shortfall(const Problem& p, const Shares& fitted) {
  double sum = 0;
  for (std::size_t m = 0; m < kRegions; ++m) {
    const double target = kPresenceTarget * p.asked[m];
    if (p.asked[m] > 0 && fitted[m] < target) sum += 1 - fitted[m] / target;
  }
  return sum;
}

double SquaresOf(const Problem& p, const Shares& fitted) {
  double sum = 0;
  for (std::size_t m = 0; m < kRegions; ++m)
    sum += (fitted[m] - p.asked[m]) * (fitted[m] - p.asked[m]);
  return sum;
}

// Gives the non-empty regions that have too little their target, one at a
// time: of the moves of MovedFor, each by the least amount that gives its
// region the target (doubling, then bisection), the one that leaves the
// least shortfall, then the least sum of squares; rounds until none is
// short or no move lessens the shortfall.
Layout Repaired(const Problem& p, Layout c) {
  for (int round = 0; round < 12; ++round) {
    const Shares now = SharesOf(c);
    const double short_now = Shortfall(p, now);
    if (short_now == 0) break;
    bool found = false;
    Layout best{};
    double best_short = short_now * (1 - 1e-9);
    double best_squares = 0;
    for (int m = 0; m < kRegions; ++m) {
      const auto s = static_cast<std::size_t>(m);
      const double target = kPresenceTarget * p.asked[s];
      if (p.asked[s] == 0 || now[s] >= target) continue;
      for (int variant = 0; variant < 7; ++variant) {
        const Aim aim = AimOf(c, m, variant);
        if (variant >= 4 && !aim.found) continue;
        double low = 0, high = 1.0 / 1024;
        while (high < 4 && SharesOf(MovedFor(c, m, high, variant, aim))[s] < target) {
          low = high;
          high *= 2;
        }
        if (high >= 4) continue;
        for (int k = 0; k < 12; ++k) {
          const double mid = (low + high) / 2;
          (SharesOf(MovedFor(c, m, mid, variant, aim))[s] < target ? low : high) = mid;
        }
        const Layout moved = MovedFor(c, m, high, variant, aim);
        const Shares after = SharesOf(moved);
        const double short_after = Shortfall(p, after);
        const double squares = SquaresOf(p, after);
        if (short_after < best_short ||
            (found && short_after == best_short && squares < best_squares)) {
          best = moved;
          best_short = short_after;
          best_squares = squares;
          found = true;
        }
      }
    }
    if (!found) break;
    c = best;
    Canonical(c);
  }
  return c;
}

// The triangle of three distances: circle 0 at the origin, 1 on +x, 2 above
// (on the axis where the distances make no triangle).
Layout Triangle(const std::array<double, 3>& r, double d01, double d02, double d12, bool flip) {
  Layout c{};
  for (std::size_t i = 0; i < 3; ++i) c[i].r = r[i];
  c[1].x = d01;
  if (d01 > 0) {
    double x = (d02 * d02 - d12 * d12 + d01 * d01) / (2 * d01);
    const double y2 = d02 * d02 - x * x;
    c[2].x = flip ? d01 - x : x;
    c[2].y = y2 > 0 ? std::sqrt(y2) : 0;
  } else {
    c[2].x = d02;
  }
  return c;
}

// A start with all seven regions: the two larger sets crossing (at their
// exact distance where they cross, else halfway between nested and apart),
// the smallest centred where their edges cross, so it holds a piece of each
// of the four regions there.
Layout AllRegionsStart(const std::array<double, 3>& r, double exact_d, bool exact_crosses,
                       std::array<int, 3> order) {
  const auto big = static_cast<std::size_t>(order[0]), mid = static_cast<std::size_t>(order[1]),
             small = static_cast<std::size_t>(order[2]);
  const double ra = r[big], rb = r[mid];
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

// The distance at which pair (i, j) shares its overlap exactly, and the
// distances that share the same (nested or apart), as SolveDiagram gives
// them on the shares.
struct PairStart {
  double d = 0, low = 0, high = 0;
};
PairStart PairDistance(Extended size_i, Extended size_j, Extended overlap) {
  const DiagramResult result = SolveDiagram({size_i, size_j, overlap, 0});
  PairStart s;
  if (result.outcome != DiagramOutcome::kSolved) return s;
  s.d = static_cast<double>(result.diagram.d);
  s.low = static_cast<double>(result.diagram.d_low);
  s.high = std::isfinite(result.diagram.d_high) ? static_cast<double>(result.diagram.d_high) : s.d;
  return s;
}

const char* kRegionWords[kRegions] = {
    "only in {0}",         "only in {1}",         "in {0} and {1} only", "only in {2}",
    "in {0} and {2} only", "in {1} and {2} only", "in {0}, {1} and {2}"};

std::string RegionName(const std::vector<std::string>& names, int m) {
  std::string out;
  for (const char* c = kRegionWords[m]; *c != 0; ++c) {
    if (*c == '{' && c[1] >= '0' && c[1] <= '2' && c[2] == '}') {
      out += names[static_cast<std::size_t>(c[1] - '0')];
      c += 2;
    } else {
      out += *c;
    }
  }
  return out;
}

std::string Percent(Extended share) {
  char text[48];
  std::snprintf(text, sizeof text, "%.3g %%", static_cast<double>(share * 100));
  return text;
}

// Makes the pair rules hold in extended precision too: a pair that must
// share nothing moved apart, and a set that must lie inside another moved
// in, by the last bits the double layout leaves.
void Enforce(const Problem& p, std::array<SetCircle, 3>& c) {
  for (const PairRule& rule : p.rules) {
    SetCircle& a = c[static_cast<std::size_t>(rule.i)];
    SetCircle& b = c[static_cast<std::size_t>(rule.j)];
    if (rule.tie == Tie::kEqual) {
      b = a;
      continue;
    }
    for (int attempt = 0; attempt < 24; ++attempt) {
      const Extended dx = b.x - a.x, dy = b.y - a.y;
      const Extended d = std::sqrt(dx * dx + dy * dy);
      const LensGaps gaps = ExactGaps(a.r, b.r, d);
      if (rule.tie == Tie::kApart && gaps.outer <= 0) break;
      if (rule.tie == Tie::kInside && (gaps.inner <= 0 || a.r == 0)) break;
      const Extended nudge = std::ldexp(Extended(1), -60 + attempt);
      // The later circle moves, so circle 0 stays at the origin.
      if (rule.tie == Tie::kApart) {
        const Extended ux = d > 0 ? dx / d : 1, uy = d > 0 ? dy / d : 0;
        const Extended gap = (a.r + b.r) * nudge;
        b.x += ux * gap;
        b.y += uy * gap;
      } else if (rule.i < rule.j) {
        b.x = a.x + dx * (1 - nudge);
        b.y = a.y + dy * (1 - nudge);
      } else {
        a.x = b.x - dx * (1 - nudge);
        a.y = b.y - dy * (1 - nudge);
      }
    }
  }
}

Problem ProblemOf(const std::array<Extended, 7>& disjoint, std::array<Extended, kRegions>& share) {
  Extended largest = 0;
  for (Extended s : disjoint) largest = s > largest ? s : largest;
  Extended total = 0;
  std::array<Extended, kRegions> unit{};
  for (std::size_t m = 0; m < kRegions; ++m) {
    unit[m] = disjoint[m] / largest;
    total += unit[m];
  }
  Problem p;
  for (std::size_t m = 0; m < kRegions; ++m) {
    share[m] = unit[m] / total;
    p.asked[m] = static_cast<double>(share[m]);
    if (share[m] > 0 && p.asked[m] == 0) p.asked[m] = std::numeric_limits<double>::min();
  }
  return p;
}

// Each set's share with its pairs' overlaps summed first, so no set comes
// out below an overlap it holds.
std::array<Extended, 3> SetShares(const std::array<Extended, kRegions>& s) {
  return {((s[6] + s[2]) + s[4]) + s[0], ((s[6] + s[2]) + s[5]) + s[1],
          ((s[6] + s[4]) + s[5]) + s[3]};
}

std::array<Extended, 3> PairShares(const std::array<Extended, kRegions>& s) {
  return {s[2] + s[6], s[4] + s[6], s[5] + s[6]};
}

constexpr int kPairEnds[3][2] = {{0, 1}, {0, 2}, {1, 2}};

// The rules the zero regions ask for.
std::vector<PairRule> RulesOf(const std::array<Extended, kRegions>& s) {
  std::vector<PairRule> rules;
  const std::array<Extended, 3> pair = PairShares(s);
  for (int q = 0; q < 3; ++q) {
    const int i = kPairEnds[q][0], j = kPairEnds[q][1];
    if (pair[static_cast<std::size_t>(q)] == 0) {
      rules.push_back({i, j, Tie::kApart});
      continue;
    }
    // inside[0]: every region holding i holds j; inside[1] the other way.
    std::array<bool, 2> inside = {true, true};
    for (int m = 0; m < kRegions; ++m) {
      if (s[static_cast<std::size_t>(m)] == 0) continue;
      if (HasSet(m, i) && !HasSet(m, j)) inside[0] = false;
      if (HasSet(m, j) && !HasSet(m, i)) inside[1] = false;
    }
    if (inside[0] && inside[1]) {
      rules.push_back({i, j, Tie::kEqual});
    } else if (inside[0]) {
      rules.push_back({i, j, Tie::kInside});
    } else if (inside[1]) {
      rules.push_back({j, i, Tie::kInside});
    }
  }
  return rules;
}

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

}  // namespace

const char* ThreeSetsProblem(const std::vector<std::string>& names,
                             const std::array<Extended, 7>& disjoint) noexcept {
  if (names.size() != 3) return "a three-set diagram needs three names";
  bool any = false;
  for (Extended s : disjoint) {
    if (!std::isfinite(s)) return "the sizes must be finite numbers";
    if (s < 0) return "the sizes must not be negative";
    if (s > 0) any = true;
  }
  if (!any) return "at least one size must be above 0";
  Extended total = 0;
  for (Extended s : disjoint) total += s;
  // Half the range, so that the fitted areas, whose sum is the union's,
  // stay finite through their last rounding.
  if (!(total <= std::numeric_limits<Extended>::max() / 2))
    return "the sizes' sum must lie within half the range of the extended real";
  return nullptr;
}

SetDiagram FitThreeSets(std::vector<std::string> names, const std::array<Extended, 7>& disjoint) {
  if (const char* reason = ThreeSetsProblem(names, disjoint)) throw std::invalid_argument(reason);
  std::array<Extended, kRegions> share{};
  Problem p = ProblemOf(disjoint, share);
  const std::array<Extended, 3> set = SetShares(share);
  const std::array<Extended, 3> pair = PairShares(share);
  p.rules = RulesOf(share);
  std::vector<int> present;
  for (int i = 0; i < 3; ++i) {
    p.set[static_cast<std::size_t>(i)] = static_cast<double>(set[static_cast<std::size_t>(i)]);
    if (set[static_cast<std::size_t>(i)] > 0) present.push_back(i);
    if (p.set[static_cast<std::size_t>(i)] > p.set[static_cast<std::size_t>(p.fixed)]) p.fixed = i;
  }

  // The layout in shares (the union's area about 1), in extended.
  std::array<SetCircle, 3> circles{};
  auto radius = [](Extended s) { return std::sqrt(s / kPi); };
  if (present.size() == 3) {
    Candidate fit = FitThree(p, set, pair);
    // The pair rules may ask for more than circles can give (two sets inside
    // a third that cannot hold them both apart): then the fit without them,
    // where that keeps every region.
    if (!fit.kept && !p.rules.empty()) {
      Problem free = p;
      free.rules.clear();
      const Candidate other = FitThree(free, set, pair);
      if (Better(other, fit)) {
        fit = other;
        p.rules.clear();
      }
    }
    for (std::size_t i = 0; i < 3; ++i)
      circles[i] = {fit.layout[i].x, fit.layout[i].y, fit.layout[i].r};
  } else if (present.size() == 2) {
    const auto a = static_cast<std::size_t>(present[0]), b = static_cast<std::size_t>(present[1]);
    const int q = present[0] == 0 ? present[1] - 1 : 2;  // (0,1)->0, (0,2)->1, (1,2)->2
    const DiagramResult two = SolveDiagram({set[a], set[b], pair[static_cast<std::size_t>(q)], 0});
    circles[a] = {0, 0, two.diagram.r1};
    circles[b] = {two.diagram.d, 0, two.diagram.r2};
  } else {
    const auto a = static_cast<std::size_t>(present[0]);
    circles[a] = {0, 0, radius(set[a])};
  }
  // Sets of size 0: radius 0, just right of the others.
  Extended right = 0, largest_r = 0;
  for (int i : present) {
    const SetCircle& c = circles[static_cast<std::size_t>(i)];
    right = c.x + c.r > right ? c.x + c.r : right;
    largest_r = c.r > largest_r ? c.r : largest_r;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (set[i] == 0) circles[i] = {right + largest_r / 4, 0, 0};
  }
  Enforce(p, circles);

  const std::array<Extended, kRegions> area = ThreeRegionAreas(circles);
  Extended union_area = 0;
  for (Extended a : area) union_area += a;

  SetDiagram g;
  g.names = std::move(names);
  // To the input's units: lengths by sqrt(scale), areas by scale, where the
  // union's area becomes the sum of the sizes.
  Extended largest = 0, unit_total = 0;
  for (Extended s : disjoint) largest = s > largest ? s : largest;
  for (Extended s : disjoint) unit_total += s / largest;
  const Extended area_scale = unit_total / union_area;
  const Extended length_scale = std::sqrt(area_scale) * std::sqrt(largest);
  for (const SetCircle& c : circles)
    g.circles.push_back({c.x * length_scale, c.y * length_scale, c.r * length_scale});

  Extended cross = 0, asked_squares = 0, fitted_squares = 0;
  for (int m = 0; m < kRegions; ++m) {
    const auto s = static_cast<std::size_t>(m);
    const Extended fitted_share = area[s] / union_area;
    const Extended error = std::fabs(fitted_share - share[s]);
    if (error > g.diag_error) g.diag_error = error;
    cross += fitted_share * share[s];
    asked_squares += share[s] * share[s];
    fitted_squares += fitted_share * fitted_share;
    g.regions.push_back(
        {static_cast<unsigned>(m + 1), disjoint[s], area[s] * area_scale * largest});
    if (share[s] == 0 && area[s] > 0) {
      g.notes.push_back("The region " + RegionName(g.names, m) + " is empty in the data but has " +
                        Percent(fitted_share) +
                        " of the diagram: the fit found no layout of three circles that keeps it "
                        "empty.");
    }
    if (share[s] > 0 && fitted_share < kLeastShareKept * share[s]) {
      g.notes.push_back("The region " + RegionName(g.names, m) + " has " + Percent(fitted_share) +
                        " of the diagram against " + Percent(share[s]) +
                        " asked: less than a tenth of its share.");
    }
  }
  const Extended b = cross / asked_squares;
  Extended residual = 0;
  for (std::size_t s = 0; s < kRegions; ++s) {
    const Extended e = area[s] / union_area - b * share[s];
    residual += e * e;
  }
  g.stress = fitted_squares > 0 ? residual / fitted_squares : 0;
  return g;
}
