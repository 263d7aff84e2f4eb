// The C API's answers are the doubles (and extended reals) nearest the
// true values, on random problems and on the ones that break a plain
// formula: near either tangency, nested, tiny overlaps, extreme radius
// ratios, and areas next to a midpoint between doubles, where rounding the
// extended answer once more goes wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "capi/correct_rounding.h"
#include "capi/precise_lens.h"
#include "geometry/exact_area.h"
#include "geometry/fast_area.h"
#include "lenscalc/lenscalc.h"
#include "tests/capi/rounding_reference.h"

namespace {

constexpr double kPiDouble = 3.14159265358979323846;

struct Problem {
  double a, b, c;
};

class Sampler {
 public:
  explicit Sampler(unsigned seed) : random_(seed) {}
  double Unit() { return unit_(random_); }
  // A value in [1, 2) * 2^(low..high).
  double Scaled(int low, int high) {
    return std::ldexp(1 + Unit(), std::uniform_int_distribution<int>(low, high)(random_));
  }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  std::mt19937_64 random_;
  std::uniform_real_distribution<double> unit_{0.0, 1.0};
};

double Steps(double x, int k) {  // k steps of a double up (k > 0) or down
  for (; k > 0; --k) x = std::nextafter(x, INFINITY);
  for (; k < 0; ++k) x = std::nextafter(x, 0.0);
  return x;
}

bool IsLens(const Problem& p) {
  const LensGaps gaps = ExactGaps(p.a, p.b, p.c);
  return gaps.outer > 0 && gaps.inner > 0;
}

// The lens families, as (r1, r2, d).
struct Family {
  const char* name;
  Problem (*draw)(Sampler&);
};

const Family kLensFamilies[] = {
    {"ordinary",
     [](Sampler& s) {
       const double r1 = s.Scaled(-10, 10), r2 = r1 * s.Scaled(-3, 2);
       return Problem{r1, r2, std::fabs(r1 - r2) + s.Unit() * (r1 + r2 - std::fabs(r1 - r2))};
     }},
    {"near outer tangency",
     [](Sampler& s) {
       const double r1 = s.Scaled(-5, 5), r2 = r1 * s.Scaled(-4, 3);
       return Problem{r1, r2, Steps(r1 + r2, -s.Between(1, 1 << 12))};
     }},
    {"near inner tangency",
     [](Sampler& s) {
       const double r1 = s.Scaled(-5, 5), r2 = r1 * s.Scaled(-4, -1);
       return Problem{r1, r2, Steps(std::fabs(r1 - r2), s.Between(1, 1 << 12))};
     }},
    {"tiny overlap",
     [](Sampler& s) {
       const double r1 = s.Scaled(-3, 3), r2 = r1 * s.Scaled(-2, 1);
       return Problem{r1, r2, (r1 + r2) * (1 - std::ldexp(s.Unit(), -s.Between(12, 48)))};
     }},
    {"extreme ratio",
     [](Sampler& s) {
       const double r1 = s.Scaled(-3, 3), r2 = r1 * s.Scaled(-150, -30);
       return Problem{r1, r2, r1 - r2 + s.Unit() * 2 * r2};
     }},
    {"nested",
     [](Sampler& s) {
       const double r1 = s.Scaled(-8, 8), r2 = r1 * s.Scaled(-8, -1);
       return Problem{r1, r2, s.Unit() * (r1 - r2)};
     }},
};

// Lenses whose extended area lies within a unit of its own last place from
// a midpoint between doubles: rounded once more, a good share of them go
// the wrong way.
std::vector<Problem> NearMidpoints(int count) {
  Sampler s(99);
  std::vector<Problem> found;
  while (static_cast<int>(found.size()) < count) {
    const double r1 = s.Scaled(-2, 2), r2 = r1 * s.Scaled(-2, 1);
    const Problem p{r1, r2, std::fabs(r1 - r2) + s.Unit() * (r1 + r2 - std::fabs(r1 - r2))};
    if (!IsLens(p)) continue;
    const long double area = ExactIntersectArea(p.a, p.b, p.c);
    const long double nearest = static_cast<double>(area);
    const long double step = std::nextafter(static_cast<double>(area), INFINITY) - nearest;
    const long double from_midpoint = std::fabs(std::fabs(area - nearest) - step / 2);
    if (from_midpoint <= step * 0x1p-11L) found.push_back(p);
  }
  return found;
}

TEST(CorrectRounding, AreaInDoubleIsTheNearestOnEveryFamily) {
  int naive_wrong = 0, checked = 0;
  const auto check = [&](const std::string& family, const Problem& p) {
    double area = -1;
    ASSERT_EQ(lenscalc_area(p.a, p.b, p.c, &area), LENSCALC_OK) << family;
    EXPECT_TRUE(reference::IsRoundedArea(p.a, p.b, p.c, area))
        << family << ": area(" << std::hexfloat << p.a << ", " << p.b << ", " << p.c
        << ") = " << area;
    naive_wrong += static_cast<double>(ExactIntersectArea(p.a, p.b, p.c)) != area;
    ++checked;
  };
  for (const Family& family : kLensFamilies) {
    Sampler s(7);
    for (int i = 0; i < 400; ++i) check(family.name, family.draw(s));
  }
  for (const Problem& p : NearMidpoints(300)) check("near a midpoint", p);
  // The table is hard enough only if rounding the extended area once more
  // goes wrong on some of it.
  EXPECT_GT(naive_wrong, 25) << "of " << checked;
  RecordProperty("naive_wrong", naive_wrong);
}

// The fast double path (geometry/fast_area.h), which lenscalc_area takes
// first, must give the very double of the full path behind it wherever it
// answers: on every family, on lenses next to a midpoint between doubles,
// at the ends of the double range (where it must leave areas that overflow
// or fall below the normal doubles), and on ordinary lenses, nearly all of
// which it must answer.
TEST(CorrectRounding, FastDoubleAreaIsTheFullPathsDouble) {
  const auto agrees = [](const std::string& family, const Problem& p) {
    const std::optional<double> fast = FastRoundedArea(p.a, p.b, p.c);
    if (!fast) return false;
    const std::optional<double> full = RoundedArea<double>(p.a, p.b, p.c);
    EXPECT_TRUE(full && *full == *fast)
        << family << ": area(" << std::hexfloat << p.a << ", " << p.b << ", " << p.c << ") fast "
        << *fast << ", full " << full.value_or(NAN);
    return true;
  };
  for (const Family& family : kLensFamilies) {
    Sampler s(17);
    for (int i = 0; i < 4000; ++i) agrees(family.name, family.draw(s));
  }
  for (const Problem& p : NearMidpoints(300)) agrees("near a midpoint", p);
  Sampler s(19);
  int past_the_range = 0;
  for (int i = 0; i < 4000; ++i) {
    // Radii about 2^+-511: areas from past the largest double to subnormal.
    const double r1 = s.Scaled(i % 2 ? 505 : -527, i % 2 ? 515 : -505), r2 = r1 * s.Scaled(-3, 2);
    const Problem p{r1, r2, std::fabs(r1 - r2) + s.Unit() * (r1 + r2 - std::fabs(r1 - r2))};
    const bool answered = agrees("at the ends of the double range", p);
    const double area = static_cast<double>(ExactIntersectArea(p.a, p.b, p.c));
    if (!std::isnormal(area)) {
      ++past_the_range;
      EXPECT_FALSE(answered) << std::hexfloat << p.a << ", " << p.b << ", " << p.c;
    }
  }
  EXPECT_GT(past_the_range, 500) << "areas past the normal doubles drawn";
  int answered = 0;
  constexpr int kOrdinary = 100000;
  for (int i = 0; i < kOrdinary; ++i) {
    const double r1 = s.Scaled(-10, 10), r2 = r1 * s.Scaled(-3, 2);
    const double low = std::fabs(r1 - r2), high = r1 + r2;
    answered += agrees("ordinary", {r1, r2, low + (0.001 + 0.998 * s.Unit()) * (high - low)});
  }
  EXPECT_GT(answered, kOrdinary - 10) << "the fast path answers ordinary lenses";
}

TEST(CorrectRounding, AreaInLongDoubleIsTheNearest) {
  for (const Family& family : kLensFamilies) {
    Sampler s(11);
    for (int i = 0; i < 60; ++i) {
      const Problem p = family.draw(s);
      // Inputs with bits past a double's, so the extended answer is its own.
      const long double r1 = p.a * (1 + 0x1p-60L), r2 = p.b, d = p.c;
      long double area = -1;
      ASSERT_EQ(lenscalc_area_l(r1, r2, d, &area), LENSCALC_OK) << family.name;
      EXPECT_TRUE(reference::IsRoundedArea(r1, r2, d, area)) << family.name << " " << i;
    }
  }
}

// Distance problems: an area some share of the smaller circle's, from
// nearly none to nearly all, at every radius ratio.
Problem DistanceProblem(Sampler& s, int i) {
  const double r1 = s.Scaled(-4, 4);
  const double r2 = i % 5 == 4 ? r1 * s.Scaled(-60, -20) : r1 * s.Scaled(-3, 2);
  const double smaller = std::fmin(r1, r2);
  double share = s.Unit();
  if (i % 5 == 1) share = std::ldexp(s.Unit(), -s.Between(10, 60));      // a thin lens
  if (i % 5 == 2) share = 1 - std::ldexp(s.Unit(), -s.Between(10, 50));  // nearly nested
  return {r1, r2, kPiDouble * smaller * smaller * share};
}

TEST(CorrectRounding, DistanceIsTheNearest) {
  Sampler s(3);
  for (int i = 0; i < 1000; ++i) {
    const Problem p = DistanceProblem(s, i);
    double d = -1;
    const int status = lenscalc_distance(p.a, p.b, p.c, &d);
    if (status == LENSCALC_NO_SOLUTION) continue;  // a share rounded past the whole circle
    ASSERT_EQ(status, LENSCALC_OK);
    EXPECT_TRUE(reference::IsRoundedDistance(p.a, p.b, p.c, d))
        << std::hexfloat << "distance(" << p.a << ", " << p.b << ", " << p.c << ") = " << d;
  }
}

TEST(CorrectRounding, RadiusIsTheNearest) {
  Sampler s(5);
  for (int i = 0; i < 1000; ++i) {
    const double known = s.Scaled(-4, 4);
    const double d = i % 3 == 0 ? known * s.Unit() : known * s.Scaled(-2, 2);
    double share = s.Unit();
    if (i % 4 == 1) share = std::ldexp(s.Unit(), -s.Between(10, 60));
    if (i % 4 == 2) share = 1 - std::ldexp(s.Unit(), -s.Between(10, 40));
    const double area = kPiDouble * known * known * share;
    double r = -1;
    const int status = lenscalc_radius(known, d, area, &r);
    if (status == LENSCALC_NO_SOLUTION) continue;
    ASSERT_EQ(status, LENSCALC_OK);
    EXPECT_TRUE(reference::IsRoundedRadius(known, d, area, r))
        << std::hexfloat << "radius(" << known << ", " << d << ", " << area << ") = " << r;
  }
}

TEST(CorrectRounding, LongDoubleDistanceAndRadiusAreTheNearest) {
  Sampler s(13);
  for (int i = 0; i < 150; ++i) {
    const Problem p = DistanceProblem(s, i);
    const long double r1 = p.a * (1 + 0x1p-62L), r2 = p.b, area = p.c * (1 - 0x1p-61L);
    long double d = -1;
    if (lenscalc_distance_l(r1, r2, area, &d) == LENSCALC_OK) {
      EXPECT_TRUE(reference::IsRoundedDistance(r1, r2, area, d)) << i;
    }
    long double r = -1;
    if (lenscalc_radius_l(r1, r2, area, &r) == LENSCALC_OK) {
      EXPECT_TRUE(reference::IsRoundedRadius(r1, r2, area, r)) << i;
    }
  }
}

// The multiprecision comparison (128 bits, then 256 where those cannot
// tell: here they cannot) tells the true area from values a hair either side
// of it (2^-110 of it), where the extended evaluation (2^-80) cannot.
TEST(PreciseArea, TellsTheAreaFromValuesAHairAway) {
  struct Row {
    const char* name;
    long double r1, r2, d;
  };
  const Row rows[] = {
      {"ordinary", 2, 1, 2.5L},
      {"equal circles", 1, 1, 1},
      {"thin at the outer tangency", 1, 3, 4 - 0x1p-60L},
      {"thin at the inner tangency", 1, 3, 2 + 0x1p-60L},
      {"radius ratio 2^-100", 1, 0x1p-100L, 1},
      {"nested", 2, 1, 0.5L},
  };
  for (const Row& row : rows) {
    const reference::Wide area = reference::LensArea(row.r1, row.r2, row.d);
    const long double hi = static_cast<long double>(area);
    const long double lo = static_cast<long double>(area - hi);
    const long double hair = hi * 0x1p-110L;  // above the pair's own 2^-128
    const pairs::Pair r1{row.r1, 0}, r2{row.r2, 0}, d{row.d, 0};
    EXPECT_EQ(PreciseAreaSign(r1, r2, d, {hi, lo - hair}), 1) << row.name;
    EXPECT_EQ(PreciseAreaSign(r1, r2, d, {hi, lo + hair}), -1) << row.name;
  }
  EXPECT_EQ(PreciseAreaSign({2, 0}, {1, 0}, {3, 0}, {0, 0}), 0) << "touching: exactly 0";
}

}  // namespace
