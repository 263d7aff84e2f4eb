#include "diagram/three_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "diagram/three_regions.h"
#include "tests/support/extended_print.h"

namespace {

const std::vector<std::string> kNames = {"A", "B", "C"};
using Sizes = std::array<Extended, 7>;

std::string Describe(const Sizes& s, const SetDiagram& g) {
  std::string out = "sizes";
  for (Extended v : s) out.append(" ").append(Show(v));
  for (const RegionFigure& r : g.regions) out.append("\n  fitted ").append(Show(r.fitted));
  out.append("\n  diagError ").append(Show(g.diag_error));
  return out;
}

// What every answer keeps: seven regions with their masks and asked sizes,
// the placement rule, the union's area equal to the sizes' sum, and every
// non-empty region at least a tenth of its share.
void ExpectSound(const Sizes& s, const SetDiagram& g) {
  const std::string detail = Describe(s, g);
  ASSERT_EQ(g.circles.size(), 3u) << detail;
  ASSERT_EQ(g.regions.size(), 7u) << detail;
  Extended asked_total = 0, fitted_total = 0;
  for (std::size_t m = 0; m < 7; ++m) {
    EXPECT_EQ(g.regions[m].sets, m + 1) << detail;
    EXPECT_EQ(g.regions[m].asked, s[m]) << detail;
    asked_total += s[m];
    fitted_total += g.regions[m].fitted;
  }
  EXPECT_NEAR(static_cast<double>(fitted_total / asked_total), 1, 1e-15) << detail;
  for (std::size_t m = 0; m < 7; ++m) {
    if (s[m] > 0) {
      EXPECT_GE(g.regions[m].fitted / fitted_total, kLeastShareKept * s[m] / asked_total)
          << "region " << m + 1 << " lost\n"
          << detail;
    }
  }
  // The non-empty sets in order: the first at the origin, the second on +x,
  // the third above.
  std::vector<const SetCircle*> drawn;
  for (const SetCircle& c : g.circles)
    if (c.r > 0) drawn.push_back(&c);
  if (!drawn.empty()) {
    EXPECT_EQ(drawn[0]->x, 0) << detail;
    EXPECT_EQ(drawn[0]->y, 0) << detail;
  }
  if (drawn.size() > 1) {
    EXPECT_GE(drawn[1]->x, 0) << detail;
    EXPECT_EQ(drawn[1]->y, 0) << detail;
  }
  if (drawn.size() > 2) {
    EXPECT_GE(drawn[2]->y, 0) << detail;
  }
  // The fitted areas are the circles' own.
  std::array<SetCircle, 3> circles = {g.circles[0], g.circles[1], g.circles[2]};
  const std::array<Extended, 7> again = ThreeRegionAreas(circles);
  for (std::size_t m = 0; m < 7; ++m)
    EXPECT_NEAR(static_cast<double>(again[m] / fitted_total),
                static_cast<double>(g.regions[m].fitted / fitted_total), 1e-15)
        << detail;
}

// Sizes taken from three random circles: an exact layout exists, and the
// fit finds one (diagError below 1e-9), whatever the arrangement (lenses,
// nesting, apart pairs, a circle inside a lens).
TEST(three_fit, sizes_from_random_circles_are_fitted_exactly) {
  std::mt19937_64 rng(2026122503);
  std::uniform_real_distribution<double> radius(0.2, 1.5), place(-1.5, 1.5);
  int worst_case = -1;
  Extended worst = 0;
  for (int n = 0; n < 60; ++n) {
    std::array<SetCircle, 3> c{};
    for (SetCircle& k : c) k = {place(rng), place(rng), radius(rng)};
    const Sizes sizes = ThreeRegionAreas(c);
    const SetDiagram g = FitThreeSets(kNames, sizes);
    ExpectSound(sizes, g);
    EXPECT_LT(g.diag_error, 1e-9) << "case " << n << " " << Describe(sizes, g);
    if (g.diag_error > worst) {
      worst = g.diag_error;
      worst_case = n;
    }
  }
  RecordProperty("worst_case", worst_case);
}

struct PresenceCase {
  const char* name;
  Sizes sizes;
};

// Problems whose regions span many orders of magnitude, and the peers'
// user reports: every non-empty region is drawn with at least a tenth of
// its share.
const PresenceCase kPresenceCases[] = {
    {"user_report_a_and_c_lost", {23559, 6397, 100553, 115, 324, 43249, 117}},
    {"user_report_middle_lost", {3e6L, 3e6L, 2e4L, 4e6L, 3e5L, 2e4L, 4e3L}},
    {"one_huge_region", {1e6L, 1, 1, 1, 1, 1, 1}},
    {"tiny_middle", {100, 100, 100, 100, 100, 100, 1e-3L}},
    {"tiny_pairs", {100, 100, 1e-3L, 100, 1e-3L, 1e-3L, 100}},
    {"tiny_singles", {1e-4L, 1e-4L, 50, 1e-4L, 50, 50, 50}},
    {"one_tiny_set", {1000, 1000, 300, 1e-6L, 1e-7L, 1e-7L, 1e-7L}},
    {"inconsistent_looking", {16, 17, 1, 16, 0, 0, 15}},
};

TEST(three_fit, every_non_empty_region_keeps_a_tenth_of_its_share) {
  for (const PresenceCase& row : kPresenceCases) {
    SCOPED_TRACE(row.name);
    const SetDiagram g = FitThreeSets(kNames, row.sizes);
    ExpectSound(row.sizes, g);
    for (const std::string& note : g.notes)
      EXPECT_EQ(note.find("less than a tenth"), std::string::npos) << note;
  }
}

TEST(three_fit, random_problems_keep_every_region) {
  std::mt19937_64 rng(2026122504);
  std::uniform_real_distribution<double> exponent(-3, 4), coin(0, 1);
  for (int n = 0; n < 40; ++n) {
    Sizes s{};
    for (Extended& v : s) v = coin(rng) < 0.25 ? 0 : std::pow(10.0L, exponent(rng));
    if (s[0] == 0 && s[1] == 0 && s[3] == 0) s[0] = 1;
    SCOPED_TRACE(std::string("case ").append(std::to_string(n)));
    ExpectSound(s, FitThreeSets(kNames, s));
  }
}

// Eleven decades: only B (a share of 2.6e-11) must keep its tenth; only C
// (3e-16) is below what the double fit can see and gets its note, without
// the circles being moved for it at the cost of every other region. Three
// circles that are nearly one, where the double areas once lost 7e-12.
TEST(three_fit, a_region_too_small_to_see_costs_the_others_nothing) {
  const Sizes s = {5, 0xf.fffp-27L, 0xf.fffp-243L, 0xb.fap-43L, 0, 0, 4608};
  const SetDiagram g = FitThreeSets(kNames, s);
  const std::string detail = Describe(s, g);
  Extended total = 0, fitted = 0;
  for (std::size_t m = 0; m < 7; ++m) {
    total += s[m];
    fitted += g.regions[m].fitted;
  }
  EXPECT_GE(g.regions[1].fitted / fitted, kLeastShareKept * s[1] / total) << detail;
  EXPECT_LT(g.diag_error, 1e-8) << detail;
  std::size_t short_notes = 0;
  for (const std::string& note : g.notes)
    if (note.find("The region only in C has") == 0 &&
        note.find("less than a tenth") != std::string::npos)
      ++short_notes;
  EXPECT_EQ(short_notes, 1u) << detail;
}

struct EmptyCase {
  const char* name;
  Sizes sizes;
};

// Regions of size 0 that the arrangement can leave empty: sets that share
// nothing touch at most, a set inside another stays inside, an empty set
// is a circle of radius 0, equal sets are one circle.
const EmptyCase kEmptyCases[] = {
    {"pairwise_apart", {1, 2, 0, 3, 0, 0, 0}},
    {"a_inside_b", {0, 5, 3, 4, 0, 2, 0}},
    {"all_nested", {0, 0, 0, 0, 0, 3, 2}},
    {"c_empty", {3, 2, 1, 0, 0, 0, 0}},
    {"a_and_b_equal", {0, 0, 5, 4, 0, 0, 2}},
    {"all_equal", {0, 0, 0, 0, 0, 0, 7}},
    {"one_set_only", {0, 4, 0, 0, 0, 0, 0}},
    {"c_apart_from_a_and_b", {4, 4, 2, 3, 0, 0, 0}},
    {"c_inside_a_apart_from_b", {4, 4, 2, 0, 1, 0, 0}},
};

TEST(three_fit, regions_of_size_zero_stay_empty_where_the_arrangement_allows) {
  for (const EmptyCase& row : kEmptyCases) {
    SCOPED_TRACE(row.name);
    const SetDiagram g = FitThreeSets(kNames, row.sizes);
    ExpectSound(row.sizes, g);
    for (std::size_t m = 0; m < 7; ++m) {
      if (row.sizes[m] == 0) {
        EXPECT_EQ(g.regions[m].fitted, 0) << "region " << m + 1;
      }
    }
    EXPECT_TRUE(g.notes.empty()) << g.notes.front();
    for (std::size_t i = 0; i < 3; ++i) {
      bool empty_set = true;
      for (std::size_t m = 1; m <= 7; ++m)
        if ((m >> i & 1) != 0 && row.sizes[m - 1] != 0) empty_set = false;
      if (empty_set) {
        EXPECT_EQ(g.circles[i].r, 0) << "set " << i;
      }
    }
  }
}

// Where keeping an empty region empty costs the other regions dearly, the
// fit gives it the sliver that lowers diagError, and the note says what
// keeping it empty would cost. Here B&C lies inside A: the strict layout is
// off by 0.9 % of the union, the one with a sliver of B and C alone by 1e-5.
TEST(three_fit, an_empty_region_gets_area_only_where_that_lowers_diag_error) {
  const Sizes s = {20.3, 280.8, 34.4, 609.7, 53.3, 0, 1.5};
  const SetDiagram g = FitThreeSets(kNames, s);
  ExpectSound(s, g);
  EXPECT_LT(g.diag_error, 1e-4);
  EXPECT_GT(g.regions[5].fitted, 0);
  ASSERT_EQ(g.notes.size(), 1u);
  const std::string note = g.notes.front();
  const std::string lead = "The region in B and C only is empty in the data but has ";
  const std::string cost = "keeping the empty regions empty would raise diagError to ";
  EXPECT_EQ(note.rfind(lead, 0), 0u) << note;
  const std::size_t at = note.find(cost);
  ASSERT_NE(at, std::string::npos) << note;
  EXPECT_GT(std::stod(note.substr(at + cost.size())), 50 * static_cast<double>(g.diag_error))
      << note;
}

// The same input gives the same bits, and the answer scales with the input.
TEST(three_fit, the_answer_is_the_same_bits_every_time_and_follows_the_scale) {
  const Sizes s = {23559, 6397, 100553, 115, 324, 43249, 117};
  const SetDiagram a = FitThreeSets(kNames, s), b = FitThreeSets(kNames, s);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(std::memcmp(&a.circles[i].x, &b.circles[i].x, 10), 0);
    EXPECT_EQ(std::memcmp(&a.circles[i].y, &b.circles[i].y, 10), 0);
    EXPECT_EQ(std::memcmp(&a.circles[i].r, &b.circles[i].r, 10), 0);
  }
  EXPECT_EQ(a.diag_error, b.diag_error);
  Sizes huge{}, tiny{};
  for (std::size_t m = 0; m < 7; ++m) {
    huge[m] = s[m] * 1e4000L;
    tiny[m] = s[m] * 1e-4000L;
  }
  for (const Sizes& scaled : {huge, tiny}) {
    const SetDiagram g = FitThreeSets(kNames, scaled);
    ExpectSound(scaled, g);
    EXPECT_NEAR(static_cast<double>(g.diag_error), static_cast<double>(a.diag_error), 1e-12);
  }
}

TEST(three_fit, invalid_sizes_are_refused_with_the_reason) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const Extended inf = std::numeric_limits<Extended>::infinity();
  const struct {
    const char* name;
    Sizes sizes;
    const char* reason;
  } rows[] = {
      {"negative", {1, -1, 0, 0, 0, 0, 0}, "the sizes must not be negative"},
      {"not_a_number", {1, 1, nan, 0, 0, 0, 0}, "the sizes must be finite numbers"},
      {"infinite", {inf, 1, 0, 0, 0, 0, 0}, "the sizes must be finite numbers"},
      {"all_zero", {0, 0, 0, 0, 0, 0, 0}, "at least one size must be above 0"},
      {"sum_past_the_range",
       {std::numeric_limits<Extended>::max() / 2, 0, 0, 0, std::numeric_limits<Extended>::max() / 4,
        0, 0},
       "the sizes' sum must lie within half the range of the extended real"},
  };
  for (const auto& row : rows) {
    ASSERT_NE(ThreeSetsProblem(kNames, row.sizes), nullptr) << row.name;
    EXPECT_STREQ(ThreeSetsProblem(kNames, row.sizes), row.reason) << row.name;
    try {
      FitThreeSets(kNames, row.sizes);
      ADD_FAILURE() << row.name << ": no exception";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), row.reason) << row.name;
    }
  }
  EXPECT_STREQ(ThreeSetsProblem({"A", "B"}, {1, 1, 1, 0, 0, 0, 0}),
               "a three-set diagram needs three names");
  EXPECT_EQ(ThreeSetsProblem(kNames, {1, 0, 0, 0, 0, 0, 0}), nullptr);
}

}  // namespace
