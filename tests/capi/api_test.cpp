// The C API's statuses, reasons and ranges, the diagram struct, and many
// threads over one array giving what one thread gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "lenscalc/lenscalc.h"
#include "lenscalc/lenscalc.hpp"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;  // the double nearest pi

enum class Kind { kArea, kDistance, kRadius };

// Lets one table drive three functions. What a, b and c mean depends on the kind: two radii and a
// distance for an area, two radii and an area for a distance, the known radius, the distance and
// an area for a radius.
int Call(Kind kind, double a, double b, double c, lenscalc_answer* out) {
  switch (kind) {
    case Kind::kArea:
      return lenscalc_area_answer(a, b, c, out);
    case Kind::kDistance:
      return lenscalc_distance_answer(a, b, c, out);
    case Kind::kRadius:
      return lenscalc_radius_answer(a, b, c, out);
  }
  return -1;
}

TEST(Api, StatusesReasonsAndRanges) {
  struct Row {
    const char* name;
    Kind kind;
    double a, b, c;
    int status;
    double value, low, high;  // for LENSCALC_OK
    const char* reason;       // a part of it
  };
  // Where many answers fit, low and high give their range. Radii 2 and 1 share no area from
  // distance 2 + 1 = 3 on, hence 3 to infinity; a circle 3 away from one of radius 1 stays clear
  // of it up to radius 3 - 1 = 2, hence 0 to 2. Radii of 1e300 give an area near 1e600, past the
  // largest double of about 1.8e308, and 1e-300 gives one near 1e-600, below the smallest.
  const Row rows[] = {
      {"area of a lens", Kind::kArea, 2, 1, 2.5, LENSCALC_OK, 0.52241930206310738,
       0.52241930206310738, 0.52241930206310738, ""},
      {"apart: area 0", Kind::kArea, 2, 1, 3, LENSCALC_OK, 0, 0, 0, ""},
      {"radius 0", Kind::kArea, 0, 1, 1, LENSCALC_DOMAIN, 0, 0, 0, "radii must be positive"},
      {"negative distance", Kind::kArea, 1, 1, -1, LENSCALC_DOMAIN, 0, 0, 0, "distance"},
      {"NaN", Kind::kArea, kNaN, 1, 1, LENSCALC_DOMAIN, 0, 0, 0, "finite"},
      {"infinity", Kind::kDistance, kInf, 1, 1, LENSCALC_DOMAIN, 0, 0, 0, "finite"},
      {"an area past the double range", Kind::kArea, 1e300, 1e300, 0, LENSCALC_OUT_OF_RANGE, 0, 0,
       0, "past the range"},
      {"an area below it", Kind::kArea, 1e-300, 1e-300, 0, LENSCALC_OUT_OF_RANGE, 0, 0, 0,
       "below the range"},
      {"area 0: touching or apart", Kind::kDistance, 2, 1, 0, LENSCALC_OK, 3, 3, kInf, ""},
      // No double is the whole circle's area: 4 pi in double lies below it, so
      // the circles sit a hair past touching from inside, one distance.
      {"next to the whole smaller circle", Kind::kDistance, 3, 1, kPi, LENSCALC_OK, kNaN, kNaN,
       kNaN, ""},
      {"too large an area", Kind::kDistance, 2, 1, 4, LENSCALC_NO_SOLUTION, 0, 0, 0,
       "exceeds the smaller circle"},
      {"a negative area", Kind::kDistance, 2, 1, -1, LENSCALC_NO_SOLUTION, 0, 0, 0, "negative"},
      {"a radius short of the known circle", Kind::kRadius, 1, 3, 0, LENSCALC_OK, 2, 0, 2, ""},
      {"always overlapping", Kind::kRadius, 1, 0.5, 0, LENSCALC_NO_SOLUTION, 0, 0, 0,
       "always overlap"},
      {"a radius", Kind::kRadius, 1, 1, kPi / 2, LENSCALC_OK, 1.1587284730181215,
       1.1587284730181215, 1.1587284730181215, ""},
  };
  for (const Row& row : rows) {
    lenscalc_answer answer{};
    EXPECT_EQ(Call(row.kind, row.a, row.b, row.c, &answer), row.status) << row.name;
    EXPECT_NE(std::strstr(answer.reason, row.reason), nullptr) << row.name << ": " << answer.reason;
    // A failed call must set the value to NaN; the zeros in such rows are fillers and are not
    // compared.
    if (row.status != LENSCALC_OK) {
      EXPECT_TRUE(std::isnan(answer.value)) << row.name;
      continue;
    }
    // NaN in a row marks an answer known only to within a bound. Radii 3 and 1 touch from inside
    // at 3 - 1 = 2, so the distance must lie just above 2, with low and high equal to it.
    if (std::isnan(row.value)) {
      EXPECT_GT(answer.value, 2) << row.name;
      EXPECT_LT(answer.value, 2 + 1e-6) << row.name;
      EXPECT_EQ(answer.low, answer.value) << row.name;
      EXPECT_EQ(answer.high, answer.value) << row.name;
      continue;
    }
    EXPECT_EQ(answer.value, row.value) << row.name;
    EXPECT_EQ(answer.low, row.low) << row.name;
    EXPECT_EQ(answer.high, row.high) << row.name;
  }
}

TEST(Api, MessagesAndVersion) {
  EXPECT_STREQ(lenscalc_message(LENSCALC_NO_SOLUTION), "no solution");
  EXPECT_STREQ(lenscalc_message(LENSCALC_DOMAIN), "a value out of its domain");
  EXPECT_STREQ(lenscalc_message(42), "unknown status");
  EXPECT_STREQ(lenscalc_version(), LENSCALC_VERSION_STRING);
}

TEST(Api, PlainFunctionsLeaveTheOutputAloneOnFailure) {
  // No distance for radii 2 and 1 with a shared area exceeds 3, so a 7 found afterwards shows that
  // nothing was written.
  double out = 7;
  EXPECT_EQ(lenscalc_distance(2, 1, 4, &out), LENSCALC_NO_SOLUTION);
  EXPECT_EQ(out, 7);
  EXPECT_EQ(lenscalc_area(2, 1, 2.5, nullptr), LENSCALC_OK);
}

TEST(Api, CppHeaderThrowsTheReason) {
  EXPECT_EQ(lenscalc::area(2, 1, 2.5), 0.52241930206310738);
  try {
    lenscalc::distance(2, 1, 4);
    // Without this a wrapper that returned quietly would pass, as the checks in the catch block
    // would not run.
    FAIL() << "no throw";
  } catch (const lenscalc::error& e) {
    EXPECT_EQ(e.status(), LENSCALC_NO_SOLUTION);
    EXPECT_STREQ(e.what(), "the area exceeds the smaller circle");
  }
}

TEST(Api, TwoSetDiagram) {
  lenscalc_diagram g{};
  ASSERT_EQ(lenscalc_diagram2(120, 80, 30, &g), LENSCALC_OK);
  EXPECT_EQ(g.set_count, 2);
  EXPECT_EQ(g.region_count, 3);
  EXPECT_NEAR(kPi * g.circles[0].r * g.circles[0].r, 120, 1e-12);
  EXPECT_NEAR(kPi * g.circles[1].r * g.circles[1].r, 80, 1e-12);
  EXPECT_EQ(g.circles[0].x, 0);
  double area = 0;
  // The first circle sits at x = 0, so the second one's x serves as the distance, and the area
  // function checks the diagram independently of its own fitted figures.
  ASSERT_EQ(lenscalc_area(g.circles[0].r, g.circles[1].r, g.circles[1].x, &area), LENSCALC_OK);
  EXPECT_NEAR(area, 30, 1e-12);
  // Bit 0 of the mask stands for the first set and bit 1 for the second. The sizes include the
  // overlap, so the regions are 120 - 30 = 90, 80 - 30 = 50 and the shared 30.
  const unsigned sets[] = {1, 2, 3};
  const double asked[] = {90, 50, 30};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g.regions[i].sets, sets[i]);
    EXPECT_EQ(g.regions[i].asked, asked[i]);
    EXPECT_NEAR(g.regions[i].fitted, asked[i], 1e-12);
  }
  EXPECT_LT(g.diag_error, 1e-15);
  EXPECT_LT(g.stress, 1e-30);

  EXPECT_EQ(lenscalc_diagram2(120, 80, 81, &g), LENSCALC_NO_SOLUTION);
  EXPECT_STREQ(g.reason, "the overlap exceeds the smaller size");
  EXPECT_EQ(lenscalc_diagram2(0, 80, 1, &g), LENSCALC_DOMAIN);
  EXPECT_STREQ(g.reason, "the sizes must be positive");
  EXPECT_EQ(lenscalc_diagram2(120, 80, -1, &g), LENSCALC_DOMAIN);
  EXPECT_STREQ(g.reason, "the overlap must not be negative");
}

TEST(Api, ThreeSetDiagram) {
  // Entry i holds the region with mask i + 1, C being bit 2: index 2 is A and B without C (mask
  // 3), index 4 is A and C without B (mask 5). The seven add up to 190, the area expected of the
  // union below.
  const double disjoint[7] = {90, 40, 10, 30, 5, 10, 5};
  lenscalc_diagram g{};
  ASSERT_EQ(lenscalc_diagram3(disjoint, &g), LENSCALC_OK) << g.reason;
  EXPECT_EQ(g.set_count, 3);
  EXPECT_EQ(g.region_count, 7);
  // The first centre at the origin, the second on the x axis and the third not below it rule out
  // shifted, turned and mirrored copies of the same diagram.
  EXPECT_EQ(g.circles[0].x, 0);
  EXPECT_EQ(g.circles[0].y, 0);
  EXPECT_EQ(g.circles[1].y, 0);
  EXPECT_GE(g.circles[2].y, 0);
  double fitted = 0;
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(g.regions[i].sets, static_cast<unsigned>(i + 1));
    EXPECT_EQ(g.regions[i].asked, disjoint[i]);
    EXPECT_GT(g.regions[i].fitted, 0) << "region " << i + 1 << " kept";
    fitted += g.regions[i].fitted;
  }
  EXPECT_NEAR(fitted, 190, 1e-9) << "the union has the sizes' sum as its area";
  EXPECT_GT(g.diag_error, 0);  // seven sizes, six lengths: no exact fit here
  EXPECT_LT(g.diag_error, 0.05);

  // With C empty, A and B are the two-set diagram: an exact fit.
  const double two[7] = {90, 50, 30, 0, 0, 0, 0};
  ASSERT_EQ(lenscalc_diagram3(two, &g), LENSCALC_OK) << g.reason;
  EXPECT_EQ(g.circles[2].r, 0);
  EXPECT_LT(g.diag_error, 1e-9);

  const double negative[7] = {1, 1, 1, -1, 0, 0, 0};
  EXPECT_EQ(lenscalc_diagram3(negative, &g), LENSCALC_DOMAIN);
  EXPECT_STREQ(g.reason, "the sizes must not be negative");
  const double none[7] = {0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(lenscalc_diagram3(none, &g), LENSCALC_DOMAIN);
  EXPECT_STREQ(g.reason, "at least one size must be above 0");
  EXPECT_EQ(lenscalc_diagram3(nullptr, &g), LENSCALC_DOMAIN);
}

// Eight threads share one array of problems, each taking every eighth, in
// double and long double (whose solvers end in the multiprecision arithmetic):
// the answers are bit for bit those of one thread.
TEST(Api, ManyThreadsOverOneArray) {
  constexpr int kCount = 4000, kThreads = 8;
  std::vector<double> r1(kCount), r2(kCount), area(kCount);
  // Each area is between 0.5/98 and 96.5/98 of the smaller circle, so every problem has a
  // solution. For i = 10 both radii are 1.75 and the share is 10.5/98. The periods 7, 11 and 97
  // have no common factor and their product 7469 exceeds kCount, so no problem comes up twice.
  for (int i = 0; i < kCount; ++i) {
    r1[i] = 1 + i % 7 * 0.25;
    r2[i] = 0.5 + i % 11 * 0.125;
    area[i] = kPi * std::fmin(r1[i], r2[i]) * std::fmin(r1[i], r2[i]) * ((i % 97) + 0.5) / 98;
  }
  const auto solve = [&](int i, double& d, long double& d_l) {
    lenscalc_distance(r1[i], r2[i], area[i], &d);
    // Elements skipped here stay 0 in both long double arrays and compare equal. Multiples of ten
    // are even, so with eight threads only the even-numbered ones get long double work.
    if (i % 10 == 0) lenscalc_distance_l(r1[i], r2[i], area[i], &d_l);
  };
  std::vector<double> alone(kCount), shared(kCount);
  std::vector<long double> alone_l(kCount), shared_l(kCount);
  for (int i = 0; i < kCount; ++i) solve(i, alone[i], alone_l[i]);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Thread 3 takes 3, 11, 19 and so on; no two threads write the same element, so the arrays
      // need no lock.
      for (int i = t; i < kCount; i += kThreads) solve(i, shared[i], shared_l[i]);
    });
  }
  // The results may be read only after every thread has been joined.
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(shared[i], alone[i]) << i;
    ASSERT_EQ(shared_l[i], alone_l[i]) << i;
  }
}

}  // namespace
