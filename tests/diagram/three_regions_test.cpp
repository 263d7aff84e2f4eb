#include "diagram/three_regions.h"

#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "numeric/arith_fault.h"
#include "tests/support/extended_print.h"

namespace {

using Big = boost::multiprecision::cpp_bin_float_50;
const Big kBigPi = boost::math::constants::pi<Big>();

struct BigCircle {
  Big x, y, r;
};

// An arc of a circle: the angles from start to start + length.
struct Arc {
  Big start, length;
};

// Where circle c runs inside disk o: nothing, all of it, or one arc. Of two
// identical circles only the first one's boundary counts, so the shared
// boundary is taken once.
enum class Within { kNone, kAll, kArc };
Within BoundaryInside(const BigCircle& c, int ci, const BigCircle& o, int oi, Arc& arc) {
  const Big dx = o.x - c.x, dy = o.y - c.y;
  const Big d = sqrt(dx * dx + dy * dy);
  if (d == 0 && c.r == o.r) return ci < oi ? Within::kAll : Within::kNone;
  if (d + c.r <= o.r) return Within::kAll;
  if (d >= c.r + o.r || d + o.r <= c.r) return Within::kNone;
  const Big half = acos((d * d + c.r * c.r - o.r * o.r) / (2 * d * c.r));
  arc = {atan2(dy, dx) - half, 2 * half};
  return Within::kArc;
}

// The pieces two arcs of one circle share.
std::vector<Arc> Common(const Arc& a, const Arc& b) {
  const Big turn = 2 * kBigPi;
  Big t = fmod(b.start - a.start, turn);
  if (t < 0) t += turn;
  std::vector<Arc> out;
  const Big end1 = t + b.length < a.length ? t + b.length : a.length;
  if (end1 > t) out.push_back({a.start + t, end1 - t});
  if (t + b.length > turn) {
    const Big end2 = t + b.length - turn < a.length ? t + b.length - turn : a.length;
    if (end2 > 0) out.push_back({a.start, end2});
  }
  return out;
}

// The area inside every circle of `set` (a mask), by Green's theorem over
// the boundary arcs: each arc adds (r^2 dtheta + r cx dsin - r cy dcos) / 2.
// An independent route from the polygon and segments of the code under test.
Big CommonArea(const std::vector<BigCircle>& c, unsigned set) {
  Big area = 0;
  for (int i = 0; i < 3; ++i) {
    if (!(set >> i & 1u)) continue;
    if (c[static_cast<std::size_t>(i)].r == 0) return 0;
    std::vector<Arc> pieces = {{0, 2 * kBigPi}};
    for (int o = 0; o < 3 && !pieces.empty(); ++o) {
      if (o == i || !(set >> o & 1u)) continue;
      Arc arc;
      const Within w =
          BoundaryInside(c[static_cast<std::size_t>(i)], i, c[static_cast<std::size_t>(o)], o, arc);
      if (w == Within::kNone) pieces.clear();
      if (w != Within::kArc) continue;
      std::vector<Arc> next;
      for (const Arc& p : pieces) {
        for (const Arc& q : Common(p, arc)) next.push_back(q);
      }
      pieces = next;
    }
    const BigCircle& k = c[static_cast<std::size_t>(i)];
    for (const Arc& p : pieces) {
      const Big t1 = p.start, t2 = p.start + p.length;
      area += (k.r * k.r * p.length + k.r * k.x * (sin(t2) - sin(t1)) -
               k.r * k.y * (cos(t2) - cos(t1))) /
              2;
    }
  }
  return area;
}

// The seven disjoint regions by inclusion and exclusion at 50 digits.
std::array<Big, 7> ReferenceRegions(const std::array<SetCircle, 3>& circles) {
  std::vector<BigCircle> c;
  for (const SetCircle& s : circles) c.push_back({Big(s.x), Big(s.y), Big(s.r)});
  std::array<Big, 8> all{};  // the area inside every circle of mask m
  for (unsigned m = 1; m < 8; ++m) all[m] = CommonArea(c, m);
  std::array<Big, 7> regions{};
  for (unsigned m = 1; m < 8; ++m) {
    // Inside exactly m: sum over the supersets s of m of (-1)^(|s|-|m|) all[s].
    Big sum = 0;
    for (unsigned s = m; s < 8; s = (s + 1) | m) {
      const int extra = __builtin_popcount(s) - __builtin_popcount(m);
      sum += (extra % 2 == 0 ? all[s] : -all[s]);
    }
    regions[m - 1] = sum;
  }
  return regions;
}

Extended Ulp(Extended v) {
  return std::nextafter(std::fabs(v), std::numeric_limits<Extended>::infinity()) - std::fabs(v);
}

// The largest error over the regions in units in the last place of the
// largest circle's area, and the triple region's own error in its own ulps.
struct RegionErrors {
  Extended of_largest = 0;
  Extended triple_ulps = 0;
};
RegionErrors ErrorsOf(const std::array<SetCircle, 3>& c, std::string& detail) {
  const std::array<Extended, 7> got = ThreeRegionAreas(c);
  const std::array<Big, 7> want = ReferenceRegions(c);
  Extended largest = 0;
  for (const SetCircle& s : c) largest = std::max(largest, kPi * s.r * s.r);
  RegionErrors e;
  for (std::size_t m = 0; m < 7; ++m) {
    const Extended err = static_cast<Extended>(abs(Big(got[m]) - want[m]));
    e.of_largest = std::max(e.of_largest, err / Ulp(largest));
    detail.append("\n  region ")
        .append(std::to_string(m + 1))
        .append(" got ")
        .append(Show(got[m]))
        .append(" want ")
        .append(Show(static_cast<Extended>(want[m])));
  }
  const Extended triple = static_cast<Extended>(want[6]);
  if (triple > 0) e.triple_ulps = static_cast<Extended>(abs(Big(got[6]) - want[6])) / Ulp(triple);
  return e;
}

// P: positive, Z: exactly 0 (the arrangement itself leaves it empty), A: any
// (0 only by cancellation, left to the reference).
enum Kind { P, Z, A };

struct RegionCase {
  const char* name;
  std::array<SetCircle, 3> circles;
  std::array<Kind, 7> kinds;  // what each region must be
  Extended triple_ulps;       // the triple region's bound in its own ulps (0: not checked)
};

const RegionCase kRegionCases[] = {
    {"crossing_all_seven", {{{0, 0, 1}, {1, 0, 1}, {0.5L, 0.8L, 1}}}, {P, P, P, P, P, P, P}, 4},
    {"unequal_crossing",
     {{{0, 0, 3}, {2.5L, 0.5L, 1.5L}, {1, 2.75L, 2}}},
     {P, P, P, P, P, P, P},
     4},
    {"equal_radii_symmetric",
     {{{0, 0, 1}, {1, 0, 1}, {0.5L, 0.86602540378443864676L, 1}}},
     {P, P, P, P, P, P, P},
     4},
    {"identical_circles", {{{1, 1, 2}, {1, 1, 2}, {1, 1, 2}}}, {Z, Z, Z, Z, Z, Z, P}, 1},
    {"two_identical_one_crossing",
     {{{0, 0, 1}, {0, 0, 1}, {1.5L, 0, 1}}},
     {Z, Z, P, P, Z, Z, P},
     4},
    {"touching_outside", {{{0, 0, 1}, {2, 0, 1}, {1, 1, 1}}}, {P, P, Z, P, P, P, Z}, 0},
    {"pairwise_apart", {{{0, 0, 1}, {3, 0, 1}, {0, 3, 1}}}, {P, P, Z, P, Z, Z, Z}, 0},
    {"nested_in_one", {{{0, 0, 2}, {0.5L, 0, 1}, {5, 0, 1}}}, {P, Z, P, P, Z, Z, Z}, 0},
    {"all_nested", {{{0, 0, 3}, {0.5L, 0, 2}, {0.75L, 0.25L, 0.5L}}}, {P, Z, P, Z, Z, Z, P}, 1},
    {"inside_the_lens", {{{0, 0, 2}, {2, 0, 2}, {1, 0.2L, 0.5L}}}, {P, P, P, Z, Z, Z, P}, 1},
    {"lens_inside_third", {{{0, 0, 1}, {1.5L, 0, 1}, {0.75L, 0, 1.5L}}}, {P, P, Z, P, P, P, P}, 1},
    {"triple_empty_pairs_overlap",
     {{{0, 0, 1}, {1.9L, 0, 1}, {0.95L, 1.7L, 1}}},
     {P, P, P, P, P, P, Z},
     0},
    {"four_corners_across_a_thin_lens",
     {{{0, 0, 1}, {1.9L, 0, 1}, {0.95L, 0, 0.2L}}},
     {P, P, P, A, P, P, P},
     4},
    {"one_radius_zero", {{{0, 0, 1}, {1, 0, 0}, {0.5L, 0.5L, 1}}}, {P, Z, Z, P, P, Z, Z}, 0},
    {"thin_triple_region", {{{0, 0, 1}, {1.999L, 0, 1}, {1, 1.02L, 1}}}, {P, P, P, P, P, P, P}, 0},
    {"nearly_one_circle_three_times",
     {{{0, 0, 0.56418958354046644L},
       {0.00030588010706314613L, 0, 0.56388374056051871L},
       {0.00030600695208936801L, 6.7300015071716746e-08L, 0.56388374055714563L}}},
     {P, A, P, P, P, P, P},
     4},
    {"huge_scale",
     {{{0, 0, 1e300L}, {1e300L, 0, 1e300L}, {5e299L, 8e299L, 1e300L}}},
     {P, P, P, P, P, P, P},
     4},
    {"tiny_scale",
     {{{0, 0, 1e-300L}, {1e-300L, 0, 1e-300L}, {5e-301L, 8e-301L, 1e-300L}}},
     {P, P, P, P, P, P, P},
     4},
};

TEST(three_regions, every_configuration_matches_the_50_digit_reference) {
  for (const RegionCase& row : kRegionCases) {
    std::string detail;
    const RegionErrors e = ErrorsOf(row.circles, detail);
    EXPECT_LE(e.of_largest, 2) << row.name << detail;
    if (row.triple_ulps > 0) {
      EXPECT_LE(e.triple_ulps, row.triple_ulps) << row.name << detail;
    }
    const std::array<Extended, 7> got = ThreeRegionAreas(row.circles);
    for (std::size_t m = 0; m < 7; ++m) {
      if (row.kinds[m] == Z) {
        EXPECT_EQ(got[m], 0) << row.name << " region " << m + 1 << detail;
      } else if (row.kinds[m] == P) {
        EXPECT_GT(got[m], 0) << row.name << " region " << m + 1 << detail;
      }
    }
  }
}

// Random circles of every arrangement, radii from 0.05 to 2 and centres
// within 3: each region within a few units in the last place of the largest
// circle's area.
TEST(three_regions, random_circles_match_the_reference) {
  std::mt19937_64 rng(2026122501);
  std::uniform_real_distribution<double> radius(0.05, 2), place(-3, 3);
  Extended worst = 0;
  std::string worst_detail;
  for (int n = 0; n < 3000; ++n) {
    std::array<SetCircle, 3> c{};
    for (SetCircle& s : c) s = {place(rng), place(rng), radius(rng)};
    std::string detail;
    const RegionErrors e = ErrorsOf(c, detail);
    if (e.of_largest > worst) {
      worst = e.of_largest;
      worst_detail = detail;
    }
  }
  EXPECT_LE(worst, 3) << worst_detail;
}

// The double variant the fit runs on agrees to about 1e-15 of the circles:
// on circles anywhere, and on three circles that are nearly one, where the
// triple region's sides are nearly diameters.
TEST(three_regions, the_double_variant_follows_the_extended_one) {
  std::mt19937_64 rng(2026122502);
  std::uniform_real_distribution<double> radius(0.05, 1), place(-1.5, 1.5), unit(-1, 1),
      decades(-8, -3);
  for (int n = 0; n < 4000; ++n) {
    std::array<SetCircle, 3> c{};
    std::array<RoughCircle, 3> rough{};
    const double apart = std::pow(10.0, decades(rng));
    for (std::size_t i = 0; i < 3; ++i) {
      rough[i] = n < 2000
                     ? RoughCircle{place(rng), place(rng), radius(rng)}
                     : RoughCircle{apart * unit(rng), apart * unit(rng), 0.5 + apart * unit(rng)};
      c[i] = {rough[i].x, rough[i].y, rough[i].r};
    }
    const std::array<Extended, 7> exact = ThreeRegionAreas(c);
    const std::array<double, 7> fast = RoughThreeRegionAreas(rough);
    for (std::size_t m = 0; m < 7; ++m)
      ASSERT_NEAR(static_cast<double>(exact[m]), fast[m], 1e-14) << "case " << n << " region " << m;
  }
}

TEST(three_regions, a_bad_circle_is_an_invalid_operation) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const std::array<SetCircle, 3> negative = {{{0, 0, 1}, {1, 0, -1}, {0, 1, 1}}};
  const std::array<SetCircle, 3> not_a_number = {{{0, nan, 1}, {1, 0, 1}, {0, 1, 1}}};
  for (const auto& c : {negative, not_a_number}) {
    try {
      ThreeRegionAreas(c);
      ADD_FAILURE() << "no fault";
    } catch (const ArithFault& f) {
      EXPECT_EQ(f.kind(), FaultKind::kInvalidOperation);
    }
  }
}

}  // namespace
