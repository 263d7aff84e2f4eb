#include "diagram/three_regions.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/exact_area.h"
#include "geometry/rough_lens.h"
#include "geometry/segment_measure.h"
#include "numeric/arith_fault.h"

namespace {

template <class Real>
struct Point {
  Real x = 0;
  Real y = 0;
};

template <class Real>
struct Circle {
  Real x = 0;
  Real y = 0;
  Real r = 0;
};

enum class PairKind { kApart, kNested, kCrossing };

template <class Real>
struct PairShape {
  PairKind kind = PairKind::kApart;
  Real d = 0;
  Real area = 0;
  Real chord = 0;
};

// The pair's kind from the two gaps, with the lens and its chord.
PairShape<Extended> ShapeOf(const Circle<Extended>& a, const Circle<Extended>& b, Extended d) {
  PairShape<Extended> s;
  s.d = d;
  if (a.r == 0 || b.r == 0) return s;
  const LensGaps gaps = ExactGaps(a.r, b.r, d);
  if (gaps.outer <= 0) return s;
  if (gaps.inner <= 0) {
    s.kind = PairKind::kNested;
    s.area = ExactCircleArea(a.r < b.r ? a.r : b.r).area;
    return s;
  }
  const LensSlopes lens = ExactLensWithChord(a.r, b.r, d);
  s.kind = PairKind::kCrossing;
  s.area = lens.area;
  s.chord = lens.chord;
  return s;
}

PairShape<double> ShapeOf(const Circle<double>& a, const Circle<double>& b, double d) {
  PairShape<double> s;
  s.d = d;
  if (a.r == 0 || b.r == 0) return s;
  if (a.r + b.r - d <= 0) return s;
  if (d - std::fabs(a.r - b.r) <= 0) {
    const double smaller = a.r < b.r ? a.r : b.r;
    s.kind = PairKind::kNested;
    s.area = std::numbers::pi * smaller * smaller;
    return s;
  }
  const RoughLensSlopes lens = RoughLensWithChord(a.r, b.r, d);
  s.kind = PairKind::kCrossing;
  s.area = lens.area;
  s.chord = lens.chord;
  return s;
}

Extended CircleArea(Extended r) { return ExactCircleArea(r).area; }
double CircleArea(double r) { return std::numbers::pi * r * r; }

// A corner of the triple region: a crossing point of circles i and j.
template <class Real>
struct Corner {
  Point<Real> p;
  int i = 0;
  int j = 0;
};

// The two points where circles a and b cross, from the centre line and half
// the exact chord.
template <class Real>
std::array<Point<Real>, 2> CrossingPoints(const Circle<Real>& a, const Circle<Real>& b,
                                          const PairShape<Real>& s) {
  const Real ux = (b.x - a.x) / s.d, uy = (b.y - a.y) / s.d;
  const Real along = s.d / 2 + (a.r - b.r) * ((a.r + b.r) / (2 * s.d));
  const Real half = s.chord / 2;
  const Real bx = a.x + along * ux, by = a.y + along * uy;
  return {Point<Real>{bx - half * uy, by + half * ux}, Point<Real>{bx + half * uy, by - half * ux}};
}

// Whether a crossing point lies in circle c, closed, with a slack of a few
// units in the last place: a point whose side is lost in rounding (three
// circles through nearly one point, or nearly the same circle three times)
// counts as a corner, which moves the area by rounding only, where taking it
// for outside could drop the whole triple region.
template <class Real>
bool Inside(const Point<Real>& p, const Circle<Real>& c) {
  constexpr Real kSlack = 64 * std::numeric_limits<Real>::epsilon();
  const Real dx = p.x - c.x, dy = p.y - c.y;
  return dx * dx + dy * dy <= c.r * c.r * (1 + kSlack);
}

// The order of directions counter-clockwise from the +x axis, without an
// angle: the upper half (y > 0, or y = 0 and x > 0) first, then by the cross
// product within a half.
template <class Real>
bool Before(const Point<Real>& a, const Point<Real>& b) {
  const bool upper_a = a.y > 0 || (a.y == 0 && a.x > 0);
  const bool upper_b = b.y > 0 || (b.y == 0 && b.x > 0);
  if (upper_a != upper_b) return upper_a;
  return a.x * b.y - a.y * b.x > 0;
}

// A circular segment's area beyond a chord of half-length `half` on circle
// c: the smaller one (the centre on the region's side of the chord) or the
// larger, from the depth over the diameter alone. The depth comes from the
// half-chord where the chord is short, and from `rest`, the centre's
// distance to the chord's line, where it is long: near a diameter a corner
// a rounding off the circle moves the half-chord's depth by far more than
// it moves the area, while the line's distance moves with the area.
template <class Real>
Real SegmentArea(Real r, Real half, Real rest, bool larger) {
  if (half > r) half = r;
  Real v = 0, vbar = 0;
  if (rest < half) {
    v = (r - rest) / (2 * r);
    vbar = (r + rest) / (2 * r);
  } else {
    const Real from_half = std::sqrt((r - half) * (r + half));
    v = half * half / (2 * r * (r + from_half));
    vbar = (r + from_half) / (2 * r);
  }
  if (larger) std::swap(v, vbar);
  return r * r * segment::SegmentMeasure(v, vbar) / 2;
}

// How deep the arc of circle c bulges beyond the side from `from` to `to`
// (the region on its left), and whether that segment holds the centre.
template <class Real>
struct Bulge {
  Real depth = 0;
  Real rest = 0;  // the centre's distance to the side's line
  bool larger = false;
};
template <class Real>
Bulge<Real> BulgeOf(const Circle<Real>& c, const Point<Real>& from, const Point<Real>& to,
                    Real half) {
  const Real nx = to.y - from.y, ny = from.x - to.x;  // outward, length 2 half
  const Real mx = (from.x + to.x) / 2, my = (from.y + to.y) / 2;
  const Real side = nx * (c.x - mx) + ny * (c.y - my);
  const bool larger = side > 0;
  const Real h = half < c.r ? half : c.r;
  const Real rest = std::sqrt((c.r - h) * (c.r + h));
  const Real line = half > 0 ? std::fabs(side) / (2 * half) : c.r;
  return {larger ? c.r + rest : c.r - rest, line < c.r ? line : c.r, larger};
}

// The region inside all three of three crossing circles, from its corners.
template <class Real>
Real CornerRegion(const std::array<Circle<Real>, 3>& c, const std::array<PairShape<Real>, 3>& pair,
                  const std::array<std::array<int, 2>, 3>& ends) {
  std::array<Corner<Real>, 6> corners{};
  int count = 0;
  for (int p = 0; p < 3; ++p) {
    const int i = ends[static_cast<std::size_t>(p)][0], j = ends[static_cast<std::size_t>(p)][1];
    const int k = 3 - i - j;
    const auto points =
        CrossingPoints(c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>(j)],
                       pair[static_cast<std::size_t>(p)]);
    for (const Point<Real>& point : points) {
      if (Inside(point, c[static_cast<std::size_t>(k)]))
        corners[static_cast<std::size_t>(count++)] = {point, i, j};
    }
  }
  if (count < 2) return 0;
  if (count == 2 && corners[0].i == corners[1].i && corners[0].j == corners[1].j) {
    for (int p = 0; p < 3; ++p) {
      if (ends[static_cast<std::size_t>(p)][0] == corners[0].i &&
          ends[static_cast<std::size_t>(p)][1] == corners[0].j)
        return pair[static_cast<std::size_t>(p)].area;
    }
  }
  Point<Real> centre;
  for (int n = 0; n < count; ++n) {
    centre.x += corners[static_cast<std::size_t>(n)].p.x;
    centre.y += corners[static_cast<std::size_t>(n)].p.y;
  }
  centre.x /= static_cast<Real>(count);
  centre.y /= static_cast<Real>(count);
  std::array<Point<Real>, 6> rel{};
  std::array<int, 6> circle_a{}, circle_b{};
  for (int n = 0; n < count; ++n) {
    const auto s = static_cast<std::size_t>(n);
    rel[s] = {corners[s].p.x - centre.x, corners[s].p.y - centre.y};
    circle_a[s] = corners[s].i;
    circle_b[s] = corners[s].j;
  }
  // Insertion sort counter-clockwise about the centroid.
  for (int n = 1; n < count; ++n) {
    for (auto m = static_cast<std::size_t>(n); m > 0 && Before(rel[m], rel[m - 1]); --m) {
      std::swap(rel[m], rel[m - 1]);
      std::swap(circle_a[m], circle_a[m - 1]);
      std::swap(circle_b[m], circle_b[m - 1]);
    }
  }
  Real polygon = 0, segments = 0;
  for (int n = 0; n < count; ++n) {
    const auto s = static_cast<std::size_t>(n), t = static_cast<std::size_t>((n + 1) % count);
    const Point<Real>& from = rel[s];
    const Point<Real>& to = rel[t];
    polygon += from.x * to.y - from.y * to.x;
    const Real dx = to.x - from.x, dy = to.y - from.y;
    const Real half = std::sqrt(dx * dx + dy * dy) / 2;
    // The side's arc lies on a circle both corners lie on; where they share
    // two (or, rounded, none), the arc is the one nearest the side.
    std::array<int, 4> candidates{};
    int shared = 0;
    for (int a : {circle_a[s], circle_b[s]}) {
      if (a == circle_a[t] || a == circle_b[t]) candidates[static_cast<std::size_t>(shared++)] = a;
    }
    if (shared == 0) {
      candidates = {circle_a[s], circle_b[s], circle_a[t], circle_b[t]};
      shared = 4;
    }
    bool found = false;
    Bulge<Real> best;
    int best_circle = 0;
    for (int q = 0; q < shared; ++q) {
      const int index = candidates[static_cast<std::size_t>(q)];
      Circle<Real> moved = c[static_cast<std::size_t>(index)];
      moved.x -= centre.x;
      moved.y -= centre.y;
      const Bulge<Real> b = BulgeOf(moved, from, to, half);
      if (!found || b.depth < best.depth) {
        best = b;
        best_circle = index;
        found = true;
      }
    }
    segments +=
        SegmentArea(c[static_cast<std::size_t>(best_circle)].r, half, best.rest, best.larger);
  }
  return polygon / 2 + segments;
}

template <class Real>
std::array<Real, kThreeRegions> Regions(const std::array<Circle<Real>, 3>& c) {
  // Pairs in the order (0, 1), (0, 2), (1, 2).
  constexpr std::array<std::array<int, 2>, 3> ends = {{{0, 1}, {0, 2}, {1, 2}}};
  std::array<PairShape<Real>, 3> pair{};
  for (std::size_t p = 0; p < 3; ++p) {
    const Circle<Real>& a = c[static_cast<std::size_t>(ends[p][0])];
    const Circle<Real>& b = c[static_cast<std::size_t>(ends[p][1])];
    const Real dx = b.x - a.x, dy = b.y - a.y;
    pair[p] = ShapeOf(a, b, std::sqrt(dx * dx + dy * dy));
  }
  Real triple = 0;
  const bool any_apart = pair[0].kind == PairKind::kApart || pair[1].kind == PairKind::kApart ||
                         pair[2].kind == PairKind::kApart;
  if (!any_apart) {
    bool nested = false;
    for (std::size_t p = 0; p < 3 && !nested; ++p) {
      if (pair[p].kind != PairKind::kNested) continue;
      // The smaller circle i of the pair lies inside the other: all three
      // share what i shares with the third.
      const int a = ends[p][0], b = ends[p][1];
      const int inner =
          c[static_cast<std::size_t>(a)].r <= c[static_cast<std::size_t>(b)].r ? a : b;
      const int third = 3 - a - b;
      const int lo = inner < third ? inner : third, hi = inner < third ? third : inner;
      triple = pair[static_cast<std::size_t>(lo + hi - 1)].area;  // (0,1)->0, (0,2)->1, (1,2)->2
      nested = true;
    }
    if (!nested) triple = CornerRegion(c, pair, ends);
  }
  const std::array<Real, 3> whole = {CircleArea(c[0].r), CircleArea(c[1].r), CircleArea(c[2].r)};
  auto clamp = [](Real x) { return x > 0 ? x : Real(0); };
  // A lens never exceeds its pair's smaller circle, nor the triple a lens.
  for (std::size_t p = 0; p < 3; ++p) {
    if (triple > pair[p].area) triple = pair[p].area;
  }
  const Real ab = clamp(pair[0].area - triple), ac = clamp(pair[1].area - triple),
             bc = clamp(pair[2].area - triple);
  std::array<Real, kThreeRegions> r{};
  r[0] = clamp((whole[0] - pair[0].area) - ac);
  r[1] = clamp((whole[1] - pair[0].area) - bc);
  r[2] = ab;
  r[3] = clamp((whole[2] - pair[1].area) - bc);
  r[4] = ac;
  r[5] = bc;
  r[6] = triple;
  return r;
}

}  // namespace

std::array<Extended, kThreeRegions> ThreeRegionAreas(const std::array<SetCircle, 3>& circles) {
  std::array<Circle<Extended>, 3> c{};
  for (std::size_t i = 0; i < 3; ++i) {
    const SetCircle& s = circles[i];
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.r) || s.r < 0)
      throw ArithFault(FaultKind::kInvalidOperation);
    c[i] = {s.x, s.y, s.r};
  }
  return Regions(c);
}

std::array<double, kThreeRegions> RoughThreeRegionAreas(const std::array<RoughCircle, 3>& circles) {
  std::array<Circle<double>, 3> c{};
  for (std::size_t i = 0; i < 3; ++i) c[i] = {circles[i].x, circles[i].y, circles[i].r};
  return Regions(c);
}
