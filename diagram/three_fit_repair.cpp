#include "diagram/three_fit_repair.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "diagram/three_fit_layout.h"
#include "diagram/three_fit_problem.h"

namespace three_fit {
namespace {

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
    if (Held(p, m) && fitted[m] < target) sum += 1 - fitted[m] / target;
  }
  return sum;
}

double SquaresOf(const Problem& p, const Shares& fitted) {
  double sum = 0;
  for (std::size_t m = 0; m < kRegions; ++m)
    sum += (fitted[m] - p.asked[m]) * (fitted[m] - p.asked[m]);
  return sum;
}

}  // namespace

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
      if (!Held(p, s) || now[s] >= target) continue;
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

}  // namespace three_fit
