// The three-set fit's layouts: the shares of a layout, the layout from the
// five free lengths and back, its canonical placement and its projection
// onto the pair rules. Inline, as every step of every refinement calls them.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "diagram/three_fit_problem.h"
#include "diagram/three_regions.h"

namespace three_fit {

inline Shares SharesOf(const Layout& layout) {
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
inline Layout LayoutOf(const Problem& p, const std::array<double, kFree>& v) {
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

inline std::array<double, kFree> FreeOf(const Problem& p, const Layout& c) {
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
inline void Canonical(Layout& c) {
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
inline void Project(const Problem& p, Layout& c) {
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

}  // namespace three_fit
