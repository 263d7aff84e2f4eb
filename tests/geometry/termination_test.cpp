// Both searches over hostile inputs, each run under a hard cap on its steps,
// asserting that it ends by itself far below the cap and with the answer the
// rules give.
//
// Why the distance search ends. It starts at |r1 - r2| and every accepted
// pass adds the step. A step either leaves the distance unchanged, which
// ends the loop at once, or moves it by at least half the step (rounding to
// nearest can shorten a sum by at most half an ulp of the result, and an
// ulp above the step makes the sum move by a whole ulp). From r1 + r2 on
// the circles share nothing, the area is 0, and the first such pass ends
// the loop whether accepted or not. So at most 2 (r1 + r2 - |r1 - r2|) /
// step + 2 passes run. A negative radius puts r1 + r2 below |r1 - r2|, so
// the second pass ends it; a negative area or one above the smaller circle
// ends the search before the loop.
//
// Why the radius search ends. Going up, from |k - d|, each step again moves
// the radius by half the step at least, or not at all (which ends the loop),
// and the loop ends once the radius passes d + k. Going down, from k - d,
// the area for a radius at or below k - d is pi r^2, the same for r and -r,
// so past -(k - d) every error repeats one already seen, and one unit
// further down pi r^2 exceeds pi (k - d)^2 >= A by more than any rounding,
// so the error grows above the best and the loop ends. A negative d puts
// d + k below k - d, which ends a climbing search after its first step. Both
// directions stay within 2 (2 (|k| + |d|) + 1) / step + 2 passes. A first
// error above the starting best ends the search at once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "geometry/distance_search.h"
#include "geometry/radius_search.h"
#include "geometry/search_host.h"
#include "numeric/arith_fault.h"
#include "numeric/extended.h"
#include "numeric/number_text.h"
#include "numeric/result_text.h"
#include "tests/support/extended_print.h"

namespace {

constexpr long kReadCap = 1000000;  // host reads allowed before the search counts as runaway
constexpr long double kHuge = 1e4000L;
constexpr long double kTiny = 1e-4000L;

struct RunawaySearch : std::runtime_error {
  RunawaySearch() : std::runtime_error("search still running at the cap") {}
};

// Fixed settings; throws once the search has read them kReadCap times. The
// distance search reads the step once per accepted pass and at the step
// back, the radius search the decimals once per evaluation, so the cap is
// a cap on passes.
class CountingHost : public SearchHost {
 public:
  CountingHost(const char* item, int places) : step_(*ReadNumberText(item, '.')), places_(places) {}

  Extended Resolution() const override {
    Count();
    return step_;
  }
  int Decimals() const override {
    Count();
    return places_;
  }
  bool Animate() const override { return false; }

 private:
  void Count() const {
    if (++reads_ >= kReadCap) throw RunawaySearch();
  }
  Extended step_;
  int places_;
  mutable long reads_ = 0;
};

enum class Ends { kAnswer, kNoSolution, kNoRadius, kFault };

long PassBound(Extended span, Extended start, Extended step) {
  if (start + step == start) return 2;
  return span > 0 ? static_cast<long>(2 * span / step) + 2 : 2;
}

struct DistanceRow {
  const char* name;
  Extended r1, r2, area;
  Ends ends;
  const char* text;  // the answer as result text at 0.001, for kAnswer
  FaultKind fault = FaultKind::kOverflow;
};

TEST(termination, distance_search_ends_on_hostile_inputs_with_the_ruled_answer) {
  const Extended just_above_pi = std::nextafter(kPi, 4.0L);
  const DistanceRow rows[] = {
      {"zero radii and a positive area", 0, 0, 1e-30L, Ends::kNoSolution, ""},
      {"equal radii and area 0 end where they touch", 1, 1, 0, Ends::kAnswer, " 2.000"},
      {"negative radius and area 0 end on the first empty pass", -1, 2, 0, Ends::kAnswer, " 3.001"},
      {"negative radius and the whole circle step back", -1, 2, kPi, Ends::kAnswer, " 3.000"},
      {"both radii negative", -1, -1, 0, Ends::kAnswer, " 0.001"},
      {"area barely below zero", 2, 1, -1e-300L, Ends::kNoSolution, ""},
      {"area just below -0.001", 2, 1, -0.0010000001L, Ends::kNoSolution, ""},
      {"area one ulp above the smaller circle", 2, 1, just_above_pi, Ends::kNoSolution, ""},
      {"enormous area", 2, 1, kHuge, Ends::kNoSolution, ""},
      {"enormous negative area", 2, 1, -kHuge, Ends::kNoSolution, ""},
      {"huge radius beside a unit circle: the step vanishes", 1e20L, 1, 1, Ends::kAnswer, " 1E020"},
      {"tiny radii and area 0", kTiny, kTiny, 0, Ends::kAnswer, " 0.001"},
      {"tiny radius inside a unit circle", 1, kTiny, 0, Ends::kAnswer, " 1.000"},
      {"radii whose circle area overflows", 1e3000L, 1e3000L, 0, Ends::kFault, "",
       FaultKind::kOverflow},
      {"radii whose difference overflows", 1e4932L, -1e4932L, 0, Ends::kFault, "",
       FaultKind::kOverflow},
  };
  for (const DistanceRow& row : rows) {
    SCOPED_TRACE(row.name);
    CountingHost host("0.001", 3);
    std::optional<DistanceResult> result;
    try {
      result = SearchDistance(row.r1, row.r2, row.area, host);
    } catch (const ArithFault& fault) {
      ASSERT_EQ(row.ends, Ends::kFault) << fault.what();
      EXPECT_EQ(fault.kind(), row.fault);
      continue;
    } catch (const RunawaySearch&) {
      FAIL() << "ran into the cap";
    }
    ASSERT_NE(row.ends, Ends::kFault);
    const Extended start = std::fabs(row.r1 - row.r2);
    EXPECT_LE(result->counts.passes, PassBound(row.r1 + row.r2 - start, start, 0.001L));
    if (row.ends == Ends::kNoSolution) {
      EXPECT_EQ(result->outcome, DistanceOutcome::kNoSolution);
      EXPECT_EQ(result->counts.passes, 0);
      continue;
    }
    ASSERT_EQ(result->outcome, DistanceOutcome::kFound);
    EXPECT_EQ(ResultText(result->distance, 3, '.'), row.text) << Show(result->distance);
  }
}

// An animated search ending on a pass with the circles apart answers that
// pass's distance, even when the step was changed while that pass was drawn.
class ResolutionClickHost : public SearchHost {
 public:
  Extended Resolution() const override { return step_; }
  int Decimals() const override { return 3; }
  bool Animate() const override { return true; }
  bool ProcessPendingEvents() override {
    if (++rounds_ == kClickAtRound) step_ = 0.1L;
    return true;
  }
  static constexpr long kClickAtRound = 2001;  // the pass at d = 3, where r1 + r2 is reached

 private:
  Extended step_ = 0.001L;
  long rounds_ = 0;
};

TEST(termination, distance_search_apart_answers_the_pass_even_after_a_resolution_click) {
  ResolutionClickHost host;
  const DistanceResult result = SearchDistance(2, 1, 0, host);
  ASSERT_EQ(result.outcome, DistanceOutcome::kFound);
  EXPECT_EQ(result.counts.passes, ResolutionClickHost::kClickAtRound);
  EXPECT_EQ(ResultText(result.distance, 3, '.'), " 3.000") << Show(result.distance);
}

struct RadiusRow {
  const char* name;
  Extended k, d, area;
  Ends ends;
  const char* text;  // the answer as result text at 0.001, for kAnswer
  FaultKind fault = FaultKind::kOverflow;
};

TEST(termination, radius_search_ends_on_hostile_inputs_with_the_ruled_answer) {
  const Extended just_above_pi = std::nextafter(kPi, 4.0L);
  const RadiusRow rows[] = {
      {"zero known radius and distance go below zero", 0, 0, 0, Ends::kNoRadius, ""},
      {"zero known radius apart passes the limit", 0, 1, 0, Ends::kNoRadius, ""},
      {"zero known radius apart with an area", 0, 1, 0.5L, Ends::kNoSolution, ""},
      {"negative known radius", -1, 0.5L, 1, Ends::kNoRadius, ""},
      {"negative distance", 1, -1, 1, Ends::kNoRadius, ""},
      {"known radius equal to the distance, area 0", 2, 2, 0, Ends::kNoRadius, ""},
      {"area 0 going down stops where it rounds to 0", 2, 0.5L, 0, Ends::kAnswer, " 0.012"},
      {"area just below 0 going down", 2, 0.5L, -1e-9L, Ends::kAnswer, " 0.012"},
      {"area -0.5 crosses zero and ends negative", 2, 0.5L, -0.5L, Ends::kNoRadius, ""},
      {"area one ulp above the known circle, apart", 1, 2.5L, just_above_pi, Ends::kNoSolution, ""},
      {"area of the whole known circle climbs past the limit", 1, 2.5L, kPi, Ends::kNoRadius, ""},
      {"area above the known circle around the other centre", 2, 0.5L, 13, Ends::kNoRadius, ""},
      {"enormous area refused at the first evaluation", 2, 0.5L, kHuge, Ends::kNoRadius, ""},
      {"enormous area apart", 1, 2.5L, kHuge, Ends::kNoSolution, ""},
      {"enormous negative area", 2, 0.5L, -kHuge, Ends::kNoRadius, ""},
      {"huge distance: the step vanishes", 1, 1e20L, 1, Ends::kNoRadius, ""},
      {"tiny known radius around the other centre", kTiny, 0, 0, Ends::kNoRadius, ""},
      {"tiny known radius apart", kTiny, 1, 0, Ends::kNoRadius, ""},
      {"huge known radius: the rounding leaves 64 bits", 1e20L, 0, 1, Ends::kFault, "",
       FaultKind::kInvalidOperation},
      {"huge known radius: the area leaves the double range", 1e200L, 0, 1, Ends::kFault, "",
       FaultKind::kOverflow},
  };
  for (const RadiusRow& row : rows) {
    SCOPED_TRACE(row.name);
    CountingHost host("0.001", 3);
    std::optional<RadiusResult> result;
    try {
      result = SolveRadius(false, row.k, row.d, row.area, host);
    } catch (const ArithFault& fault) {
      ASSERT_EQ(row.ends, Ends::kFault) << fault.what();
      EXPECT_EQ(fault.kind(), row.fault);
      continue;
    } catch (const RunawaySearch&) {
      FAIL() << "ran into the cap";
    }
    ASSERT_NE(row.ends, Ends::kFault);
    const Extended start = std::fabs(row.k - row.d);
    const Extended span = 2 * (std::fabs(row.k) + std::fabs(row.d)) + 1;
    EXPECT_LE(result->counts.passes, PassBound(span, start, 0.001L));
    switch (row.ends) {
      case Ends::kNoSolution:
        EXPECT_EQ(result->outcome, RadiusOutcome::kNoSolution);
        EXPECT_EQ(result->counts.passes, 0);
        break;
      case Ends::kNoRadius:
        EXPECT_EQ(result->outcome, RadiusOutcome::kNoRadius);
        EXPECT_LT(result->radius, 0) << Show(result->radius);
        break;
      case Ends::kAnswer:
        ASSERT_EQ(result->outcome, RadiusOutcome::kFound);
        EXPECT_EQ(ResultText(result->radius, 3, '.'), row.text) << Show(result->radius);
        break;
      case Ends::kFault:
        break;
    }
  }
}

}  // namespace
