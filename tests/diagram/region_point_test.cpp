#include "diagram/region_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

struct Arrangement {
  const char* name;
  std::vector<LayoutCircle> circles;
};

const Arrangement kArrangements[] = {
    {"three_crossing", {{0, 0, 100}, {120, 0, 90}, {60, 100, 80}}},
    {"thin_crescent_beside_a_near_copy", {{0, 0, 100}, {10, 0, 95}}},
    {"two_nested_apart_in_a_third", {{0, 0, 100}, {20, 0, 30}, {-40, 0, 20}}},
    {"lens_a_tenth_of_a_pixel_wide", {{0, 0, 100}, {199.9, 0, 100}}},
    {"small_circle_inside_the_lens", {{0, 0, 100}, {150, 0, 100}, {75, 0, 10}}},
    {"pairs_cross_and_the_triple_is_empty", {{0, 0, 100}, {180, 0, 100}, {90, 155.88, 100}}},
    {"an_empty_set", {{0, 0, 100}, {120, 0, 90}, {50, 50, 0}}},
    {"all_three_the_same", {{5, 5, 40}, {5, 5, 40}, {5, 5, 40}}},
};

// The largest clearance of the region on a fine grid over the box its
// circles share, and that grid's spacing; -1 when no grid point is in it.
struct Brute {
  double clearance = -1, spacing = 0;
};

Brute BruteForce(const std::vector<LayoutCircle>& circles, unsigned sets) {
  double x0 = -1e9, x1 = 1e9, y0 = -1e9, y1 = 1e9;
  for (std::size_t i = 0; i < circles.size(); ++i) {
    if ((sets & (1u << i)) == 0) continue;
    x0 = std::max(x0, circles[i].x - circles[i].r);
    x1 = std::min(x1, circles[i].x + circles[i].r);
    y0 = std::max(y0, circles[i].y - circles[i].r);
    y1 = std::min(y1, circles[i].y + circles[i].r);
  }
  Brute b;
  if (!(x0 < x1 && y0 < y1)) return b;
  constexpr int kSteps = 700;
  const double hx = (x1 - x0) / kSteps, hy = (y1 - y0) / kSteps;
  b.spacing = std::max(hx, hy);
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; j <= kSteps; ++j) {
      const double x = x0 + i * hx, y = y0 + j * hy;
      if (InRegion(circles, sets, x, y))
        b.clearance = std::max(b.clearance, EdgeDistance(circles, x, y));
    }
  }
  return b;
}

// The point lies in its region, and no point of a fine grid lies farther
// from the region's edge (within the grid's spacing, the most a grid can miss).
TEST(region_point, lies_in_its_region_and_is_the_farthest_from_its_edge) {
  std::vector<Arrangement> arrangements(std::begin(kArrangements), std::end(kArrangements));
  std::mt19937 random(5);
  std::uniform_real_distribution<double> at(0, 200), radius(20, 120);
  for (int i = 0; i < 12; ++i) {
    std::vector<LayoutCircle> c;
    for (int k = 0; k < 3; ++k) c.push_back({at(random), at(random), radius(random)});
    arrangements.push_back({"random", c});
  }
  for (const Arrangement& a : arrangements) {
    const unsigned masks = (1u << a.circles.size()) - 1;
    for (unsigned sets = 1; sets <= masks; ++sets) {
      SCOPED_TRACE(std::string(a.name) + " region " + std::to_string(sets));
      const RegionPoint p = RegionCentre(a.circles, sets);
      const Brute b = BruteForce(a.circles, sets);
      if (b.clearance < 0) {
        EXPECT_FALSE(p.found);
        continue;
      }
      ASSERT_TRUE(p.found);
      EXPECT_TRUE(InRegion(a.circles, sets, p.x, p.y)) << p.x << " " << p.y;
      EXPECT_EQ(p.clearance, EdgeDistance(a.circles, p.x, p.y));
      EXPECT_GE(p.clearance, b.clearance - 0.01 * b.spacing) << b.clearance;
      EXPECT_LE(p.clearance, b.clearance + b.spacing) << b.clearance;
    }
  }
}

TEST(region_point, known_centres) {
  // Two equal circles: the lens's centre midway, the rest on the far sides.
  const std::vector<LayoutCircle> two = {{0, 0, 100}, {199.9, 0, 100}};
  const RegionPoint lens = RegionCentre(two, 3);
  EXPECT_NEAR(lens.x, 99.95, 1e-4);
  EXPECT_NEAR(lens.y, 0, 1e-3);
  EXPECT_NEAR(lens.clearance, 0.05, 1e-4);
  const RegionPoint left = RegionCentre(two, 1);
  EXPECT_NEAR(left.x, -0.05, 1e-3);
  EXPECT_NEAR(left.clearance, 99.95, 1e-3);
  // A circle inside another: the ring's widest part, opposite the inner circle.
  const std::vector<LayoutCircle> nested = {{0, 0, 100}, {40, 0, 50}};
  const RegionPoint ring = RegionCentre(nested, 1);
  EXPECT_NEAR(ring.x, -55, 1e-3);
  EXPECT_NEAR(ring.clearance, 45, 1e-3);
  EXPECT_FALSE(RegionCentre(nested, 2).found);  // nothing only in the inner circle
}

}  // namespace
