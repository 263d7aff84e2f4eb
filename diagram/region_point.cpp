#include "diagram/region_point.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kGrid = 24;           // points a side of the first grid
constexpr int kReach = 3;           // a local grid reaches this many spacings each way
constexpr double kShrink = 3;       // the spacing's divisor from one local grid to the next
constexpr double kFinest = 1e-6;    // the last spacing, as a share of the box
constexpr std::size_t kBest = 4;    // the candidates refined
constexpr int kMaxMoves = 64;       // moves of a local grid at one spacing
constexpr int kOutlinePoints = 64;  // points beside each outline
// Beside an outline or a crossing: these shares of the box away from it.
constexpr double kBeside[] = {1e-6, 1e-3};
// cos and sin of 2 pi / kOutlinePoints, so that the directions come from
// products alone, the same on every machine.
constexpr double kTurnCos = 0.99518472667219688624;
constexpr double kTurnSin = 0.098017140329560601994;

struct Candidate {
  double x = 0, y = 0, clearance = -1;
};

double Clearance(std::span<const LayoutCircle> circles, unsigned sets, double x, double y) {
  return InRegion(circles, sets, x, y) ? EdgeDistance(circles, x, y) : -1;
}

struct Box {
  double x0 = -INFINITY, y0 = -INFINITY, x1 = INFINITY, y1 = INFINITY;
  bool empty() const { return !(x0 < x1 && y0 < y1); }
  double size() const { return std::max(x1 - x0, y1 - y0); }
};

// The box every circle of `sets` lies in.
Box SharedBox(std::span<const LayoutCircle> circles, unsigned sets) {
  Box b;
  for (std::size_t i = 0; i < circles.size(); ++i) {
    if ((sets & (1u << i)) == 0) continue;
    const LayoutCircle& c = circles[i];
    b.x0 = std::max(b.x0, c.x - c.r);
    b.x1 = std::min(b.x1, c.x + c.r);
    b.y0 = std::max(b.y0, c.y - c.r);
    b.y1 = std::min(b.y1, c.y + c.r);
  }
  return b;
}

// The unit vectors of kOutlinePoints directions, by repeated turns.
std::vector<std::pair<double, double>> Directions() {
  std::vector<std::pair<double, double>> out;
  double ux = 1, uy = 0;
  for (int k = 0; k < kOutlinePoints; ++k) {
    out.emplace_back(ux, uy);
    const double nx = ux * kTurnCos - uy * kTurnSin;
    uy = ux * kTurnSin + uy * kTurnCos;
    ux = nx;
  }
  return out;
}

// Points just inside and outside every outline, and around every crossing.
void AddBesideEdges(std::span<const LayoutCircle> circles, unsigned sets, double size,
                    std::vector<Candidate>& out) {
  const auto add = [&](double x, double y) {
    const double c = Clearance(circles, sets, x, y);
    if (c >= 0) out.push_back({x, y, c});
  };
  const std::vector<std::pair<double, double>> directions = Directions();
  for (const LayoutCircle& c : circles) {
    if (!(c.r > 0)) continue;
    for (const auto& [ux, uy] : directions) {
      for (const double share : kBeside) {
        for (const double side : {-1.0, 1.0}) {
          const double r = c.r + side * share * size;
          add(c.x + r * ux, c.y + r * uy);
        }
      }
    }
  }
  for (std::size_t i = 0; i < circles.size(); ++i) {
    for (std::size_t j = i + 1; j < circles.size(); ++j) {
      const LayoutCircle &a = circles[i], &b = circles[j];
      const double dx = b.x - a.x, dy = b.y - a.y, d = std::sqrt(dx * dx + dy * dy);
      if (!(d > std::fabs(a.r - b.r) && d < a.r + b.r)) continue;
      const double along = (d * d + a.r * a.r - b.r * b.r) / (2 * d);
      const double half = std::sqrt(std::max(0.0, a.r * a.r - along * along));
      const double mx = a.x + along * dx / d, my = a.y + along * dy / d;
      for (const double side : {-1.0, 1.0}) {
        const double px = mx - side * half * dy / d, py = my + side * half * dx / d;
        for (std::size_t k = 0; k < directions.size(); k += directions.size() / 8) {
          for (const double share : kBeside) {
            add(px + share * size * directions[k].first, py + share * size * directions[k].second);
          }
        }
      }
    }
  }
}

// The points where the clearance can peak, from the circles alone. Each
// outline gives the clearance |p - c_i| = r_i + t_i l at the clearance l,
// t_i = -1 for a circle of the region (inside) and +1 for another. The
// largest clearance lies where one circle alone rules (a centre of the
// region's circles), where two tie (on the line through their centres:
// the clearances are linear on it, piece by piece), or where three tie
// (the circle touching all three, Apollonius's problem).
void AddPeaks(std::span<const LayoutCircle> circles, unsigned sets, std::vector<Candidate>& out) {
  const auto add = [&](double x, double y) {
    const double c = Clearance(circles, sets, x, y);
    if (c >= 0) out.push_back({x, y, c});
  };
  const auto turn = [&](std::size_t i) { return (sets & (1u << i)) != 0 ? -1.0 : 1.0; };
  std::vector<std::size_t> drawn;
  for (std::size_t i = 0; i < circles.size(); ++i) {
    if (circles[i].r > 0) drawn.push_back(i);
  }
  for (const std::size_t i : drawn) {
    if (turn(i) < 0) add(circles[i].x, circles[i].y);
  }
  for (std::size_t a = 0; a < drawn.size(); ++a) {
    for (std::size_t b = a + 1; b < drawn.size(); ++b) {
      const LayoutCircle &ci = circles[drawn[a]], &cj = circles[drawn[b]];
      const double ti = turn(drawn[a]), tj = turn(drawn[b]);
      const double ux = cj.x - ci.x, uy = cj.y - ci.y, d = std::sqrt(ux * ux + uy * uy);
      if (!(d > 0)) continue;
      // At p = ci + s u: |p - ci| = sa s and |p - cj| = sb (s - d) on each piece.
      for (const auto& [sa, sb] : {std::pair{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}}) {
        // ti (sa s - ri) = tj (sb (s - d) - rj): both are the clearance.
        const double slope = ti * sa - tj * sb;
        if (slope == 0) continue;
        const double s = (ti * ci.r - tj * sb * d - tj * cj.r) / slope;
        if (sa * s < 0 || sb * (s - d) < 0) continue;
        add(ci.x + s * ux / d, ci.y + s * uy / d);
      }
    }
  }
  if (drawn.size() < 3) return;
  // Centred on circle 0: 2 (c_k . p) = |c_k|^2 - r_k^2 + r_0^2 - 2 l (r_k t_k - r_0 t_0)
  // for k = 1, 2, so p = P + Q l; then |p|^2 = (r_0 + t_0 l)^2 gives l.
  const LayoutCircle& c0 = circles[drawn[0]];
  double ax[2], ay[2], e[2], f[2];
  for (std::size_t k = 0; k < 2; ++k) {
    const LayoutCircle& c = circles[drawn[k + 1]];
    ax[k] = 2 * (c.x - c0.x);
    ay[k] = 2 * (c.y - c0.y);
    e[k] = (ax[k] * ax[k] + ay[k] * ay[k]) / 4 - c.r * c.r + c0.r * c0.r;
    f[k] = -2 * (c.r * turn(drawn[k + 1]) - c0.r * turn(drawn[0]));
  }
  const double det = ax[0] * ay[1] - ax[1] * ay[0];
  if (!(std::fabs(det) > 1e-12 * (ax[0] * ax[0] + ay[0] * ay[0] + ax[1] * ax[1] + ay[1] * ay[1]))) {
    return;  // the centres on one line
  }
  const double px = (e[0] * ay[1] - e[1] * ay[0]) / det, py = (ax[0] * e[1] - ax[1] * e[0]) / det;
  const double qx = (f[0] * ay[1] - f[1] * ay[0]) / det, qy = (ax[0] * f[1] - ax[1] * f[0]) / det;
  const double t0 = turn(drawn[0]);
  const double qa = qx * qx + qy * qy - 1, qb = 2 * (px * qx + py * qy - c0.r * t0);
  const double qc = px * px + py * py - c0.r * c0.r;
  std::vector<double> roots;
  if (std::fabs(qa) < 1e-12) {
    if (qb != 0) roots.push_back(-qc / qb);
  } else if (const double disc = qb * qb - 4 * qa * qc; disc >= 0) {
    const double q = -(qb + std::copysign(std::sqrt(disc), qb)) / 2;
    roots.push_back(q / qa);
    if (q != 0) roots.push_back(qc / q);
  }
  for (const double l : roots) {
    if (l >= 0) add(c0.x + px + qx * l, c0.y + py + qy * l);
  }
}

// The best point of ever finer grids around `start`, from spacing h down:
// at each spacing the grid moves to its best point until its centre is best.
Candidate Refine(std::span<const LayoutCircle> circles, unsigned sets, Candidate start, double h,
                 double finest) {
  for (; h >= finest; h /= kShrink) {
    for (int move = 0; move < kMaxMoves; ++move) {
      Candidate best = start;
      for (int i = -kReach; i <= kReach; ++i) {
        for (int j = -kReach; j <= kReach; ++j) {
          const double x = start.x + i * h, y = start.y + j * h;
          const double c = Clearance(circles, sets, x, y);
          if (c > best.clearance) best = {x, y, c};
        }
      }
      if (best.x == start.x && best.y == start.y) break;
      start = best;
    }
  }
  return start;
}

}  // namespace

bool InRegion(std::span<const LayoutCircle> circles, unsigned sets, double x, double y) noexcept {
  for (std::size_t i = 0; i < circles.size(); ++i) {
    const LayoutCircle& c = circles[i];
    const double dx = x - c.x, dy = y - c.y, d2 = dx * dx + dy * dy, r2 = c.r * c.r;
    const bool inside = c.r > 0 && d2 < r2;
    const bool wanted = (sets & (1u << i)) != 0;
    if (inside != wanted) return false;
    if (!wanted && c.r > 0 && d2 == r2) return false;  // on the outline
  }
  return true;
}

double EdgeDistance(std::span<const LayoutCircle> circles, double x, double y) noexcept {
  double nearest = INFINITY;
  for (const LayoutCircle& c : circles) {
    if (!(c.r > 0)) continue;
    const double dx = x - c.x, dy = y - c.y;
    nearest = std::min(nearest, std::fabs(std::sqrt(dx * dx + dy * dy) - c.r));
  }
  return nearest;
}

RegionPoint RegionCentre(std::span<const LayoutCircle> circles, unsigned sets) {
  const Box box = SharedBox(circles, sets);
  if (sets == 0 || box.empty()) return {};
  const double size = box.size();
  const double hx = (box.x1 - box.x0) / kGrid, hy = (box.y1 - box.y0) / kGrid;
  std::vector<Candidate> candidates;
  for (int i = 0; i < kGrid; ++i) {
    for (int j = 0; j < kGrid; ++j) {
      const double x = box.x0 + (i + 0.5) * hx, y = box.y0 + (j + 0.5) * hy;
      const double c = Clearance(circles, sets, x, y);
      if (c >= 0) candidates.push_back({x, y, c});
    }
  }
  AddBesideEdges(circles, sets, size, candidates);
  std::vector<Candidate> peaks;
  AddPeaks(circles, sets, peaks);
  if (candidates.empty() && peaks.empty()) return {};
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const Candidate& a, const Candidate& b) { return a.clearance > b.clearance; });
  // The best few that lie apart, each refined; the best of them wins.
  const double h = std::max(hx, hy);
  std::vector<Candidate> starts;
  for (const Candidate& c : candidates) {
    if (starts.size() == kBest) break;
    const bool apart = std::all_of(starts.begin(), starts.end(), [&](const Candidate& s) {
      return std::fabs(s.x - c.x) > h || std::fabs(s.y - c.y) > h;
    });
    if (apart) starts.push_back(c);
  }
  Candidate best;
  for (const Candidate& p : peaks) {
    if (p.clearance > best.clearance) best = p;
  }
  for (const Candidate& s : starts) {
    const Candidate r = Refine(circles, sets, s, h, kFinest * size);
    if (r.clearance > best.clearance) best = r;
  }
  return {true, best.x, best.y, best.clearance};
}
