// Where a region of a diagram's circles is roomiest: the point inside it
// farthest from its edge, where the peers (venn.js, matplotlib-venn) put
// a region's label. A region is the set of points inside exactly the
// circles of a set mask (bit i for circle i), as in diagram/set_diagram.h.
//
// The distance from a point of a region to the region's edge is its
// distance to the nearest circle outline (every outline bounds the region
// from one side or keeps clear of it), so the search maximises
// min_i | |p - c_i| - r_i | over the points of the region.
#pragma once

#include <span>

#include "diagram/diagram_layout.h"

// Whether (x, y) lies inside every circle of `sets` and outside the others
// (a point on an outline lies in neither). A circle of radius 0 holds no point.
bool InRegion(std::span<const LayoutCircle> circles, unsigned sets, double x, double y) noexcept;

// The distance from (x, y) to the nearest outline of a circle of positive radius.
double EdgeDistance(std::span<const LayoutCircle> circles, double x, double y) noexcept;

struct RegionPoint {
  bool found = false;  // false where the search finds no point of the region
  double x = 0;
  double y = 0;
  double clearance = 0;  // EdgeDistance there
};

// The point of region `sets` farthest from its edge. The candidates: the
// points where the clearance can peak, from the circles alone (a centre,
// where two circles' clearances tie on the line through their centres,
// where three tie); and, for what those miss (concentric outlines, centres
// on one line), a grid over the box the region's circles share with
// points just beside every outline and crossing (so that a sliver too thin
// for the grid is found), the best few refined by ever finer local grids
// down to a millionth of the box. The same circles give the same point on
// every machine (only +, -, *, / and square roots).
RegionPoint RegionCentre(std::span<const LayoutCircle> circles, unsigned sets);
