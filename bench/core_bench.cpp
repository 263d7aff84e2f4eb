// The numerical core against its bare references: the area on a fixed
// spread of inputs, and both searches at every resolution on the window's
// default problems, each beside the same loop written plainly without fault
// checks or host. Items are area evaluations. The searches also report the
// heap allocations a whole search makes and those of its loop alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/bare_lens.h"
#include "bench/ratio_report.h"
#include "geometry/distance_search.h"
#include "geometry/fixed_host.h"
#include "geometry/intersect_area.h"
#include "geometry/radius_search.h"
#include "numeric/extended.h"
#include "numeric/number_text.h"

namespace {

// The window's default problem: radius 1, radius 2, distance, area.
constexpr Extended kDefaultR1 = 2;
// With radii 2 and 1 the circles overlap partly for distances between 1 and 3, so the default
// distance 2.5 gives a true lens.
constexpr Extended kDefaultR2 = 1;
constexpr Extended kDefaultDistance = 2.5L;
// The lens of 2, 1 and 2.5 has area 0.52241930..., which is 0.522 to three places, so both
// searches end close to the other default values.
constexpr Extended kDefaultArea = 0.522L;
// Areas that end each search after its first pass.
constexpr Extended kDistanceOnePassArea = -1;
// BareRadiusSearch starts with a best error of 1000000. An area of two million misses any small
// lens by more than that, so the first pass is rejected and no step is taken.
constexpr Extended kRadiusOnePassArea = 2000000;
// Below the known radius 2 on purpose: for a distance above the known radius, an area larger than
// the known circle is turned away before the first pass.
constexpr Extended kRadiusOnePassDistance = 0.5L;

// The order matters: StepOf takes the text at index i to have i + 1 decimals.
constexpr const char* kResolutionTexts[] = {"0.1", "0.01", "0.001", "0.0001"};

// The two members must agree: the searches step by the resolution, and the radius search rounds
// its areas to this many decimals.
struct Step {
  Extended resolution;
  int decimals;
};

// The resolution item `index` (0 to 3) as the window reads it.
Step StepOf(std::int64_t index) {
  const auto i = static_cast<std::size_t>(index);
  // Index 2 gives the step 0.001 with 3 decimals. The number is read from text so that the
  // searches step by the value a typed resolution would have. The index must lie in 0 to 3, as
  // nothing checks it here.
  return Step{*ReadNumberText(kResolutionTexts[i], '.'), static_cast<int>(i) + 1};
}

struct Lengths {
  Extended r1, r2, d;
};

// 1024 problems: eight radii 1, eight radii 2 and sixteen distances from
// concentric to well apart, so nested circles, lenses and circles apart all
// come up (about half of them lenses).
std::vector<Lengths> InputSpread() {
  std::vector<Lengths> spread;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) {
      for (int k = 0; k < 16; ++k) {
        // Radius 1 runs from 0.5 to 4 and radius 2 from 0.25 to 2.875. The distance goes from 0 to
        // 1.2 times the sum of the radii: with both radii 1, k = 0 is concentric, k = 12 gives
        // 1.92, still overlapping, and k = 13 gives 2.08, already apart.
        const Extended r1 = 0.5L + 0.5L * i;
        const Extended r2 = 0.25L + 0.375L * j;
        spread.push_back({r1, r2, (r1 + r2) * 1.2L * k / 15});
      }
    }
  }
  return spread;
}

const std::vector<Lengths>& Spread() {
  // Built on the first call and shared from then on, so the checked and the bare formula are timed
  // on the same values in the same order.
  static const std::vector<Lengths> spread = InputSpread();
  return spread;
}

void BM_IntersectArea(benchmark::State& state) {
  const std::vector<Lengths>& spread = Spread();
  for (const Lengths& x : spread) {
    // The two times compare only if both sides do the same arithmetic, so the results must be
    // equal to the last bit, not just close. This runs before the timed loop and costs it nothing.
    if (IntersectArea(x.r1, x.r2, x.d) != BareLensArea(x.r1, x.r2, x.d)) {
      state.SkipWithError("the bare formula differs from IntersectArea");
      return;
    }
  }
  for (auto _ : state) {
    // DoNotOptimize makes each area count as used; otherwise the compiler could drop calls whose
    // result goes nowhere.
    for (const Lengths& x : spread) benchmark::DoNotOptimize(IntersectArea(x.r1, x.r2, x.d));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(spread.size()));
}
// UseRealTime adds "/real_time" to the reported name, and kTargets looks the benchmark up under
// that full name.
BENCHMARK(BM_IntersectArea)->UseRealTime();

void BM_BareLensArea(benchmark::State& state) {
  const std::vector<Lengths>& spread = Spread();
  for (auto _ : state) {
    for (const Lengths& x : spread) benchmark::DoNotOptimize(BareLensArea(x.r1, x.r2, x.d));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(spread.size()));
}
BENCHMARK(BM_BareLensArea)->UseRealTime();

// The distances the default distance search tries at 0.001: every one a
// lens, so the area's fault checks are measured without the search around it.
const std::vector<Extended>& DistanceSteps() {
  static const std::vector<Extended> steps = [] {
    std::vector<Extended> d;
    const Extended resolution = StepOf(2).resolution;
    // Steps by repeated addition, as the search does, so the distances carry the same accumulated
    // rounding as its own. From 1 to 2.5 by 0.001 makes about 1500 of them.
    for (Extended x = kDefaultR1 - kDefaultR2; x <= kDefaultDistance; x += resolution)
      d.push_back(x);
    return d;
  }();
  return steps;
}

void BM_IntersectAreaOnSearchSteps(benchmark::State& state) {
  const std::vector<Extended>& steps = DistanceSteps();
  for (auto _ : state) {
    for (Extended d : steps) benchmark::DoNotOptimize(IntersectArea(kDefaultR1, kDefaultR2, d));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(steps.size()));
}
BENCHMARK(BM_IntersectAreaOnSearchSteps)->UseRealTime();

void BM_BareLensAreaOnSearchSteps(benchmark::State& state) {
  const std::vector<Extended>& steps = DistanceSteps();
  for (auto _ : state) {
    for (Extended d : steps) benchmark::DoNotOptimize(BareLensArea(kDefaultR1, kDefaultR2, d));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(steps.size()));
}
BENCHMARK(BM_BareLensAreaOnSearchSteps)->UseRealTime();

// SearchDistance evaluates the area once before its loop and once a pass.
std::int64_t DistanceEvaluations(const DistanceResult& result) { return result.counts.passes + 1; }

// The distance search of the default problem written plainly: the same
// start, steps and ends as SearchDistance, without checks or host.
struct BareDistance {
  // -1 when the area asked for is negative or larger than the smaller circle, so that no distance
  // can give it.
  Extended distance;
  std::int64_t evaluations;
};
using AreaFunction = Extended (*)(Extended, Extended, Extended) noexcept;

// Walks the distance outwards while the error does not grow, then goes back one step. For the
// default problem at 0.1 it tries 1.0, 1.1 and so on; 2.5 misses by about 0.0004, 2.6 is worse,
// and the answer is 2.5 after 17 passes and 18 evaluations. The area function is a template
// argument, so it is fixed at compile time and not called through a variable.
template <AreaFunction kArea = BareLensArea>
BareDistance BareDistanceSearch(Extended r1, Extended r2, Extended area, Extended resolution) {
  // The largest distance at which the smaller circle still lies wholly inside the larger one. The
  // area is at its greatest here and can only fall as the distance grows.
  Extended d = std::fabs(r1 - r2);
  // An area that passes the test below differs from the first trial by at most the smaller
  // circle's area, so with this margin the first pass is accepted.
  Extended best = BareSmallerCircleArea(r1, r2) + 0.001L;
  std::int64_t evaluations = 1;
  // The left side is evaluated first, so the area is computed even when the wanted one is
  // negative, which is why the count starts at 1.
  if (area > kArea(r1, r2, d) || area < 0) return {-1, evaluations};
  const Extended apart_from = r1 + r2;
  for (;;) {
    ++evaluations;
    const Extended trial_area = kArea(r1, r2, d);
    const Extended err = std::fabs(trial_area - area);
    // Equal errors go on, so of two equally good distances the farther one wins. Written as a
    // negation so that a NaN error also ends the loop.
    if (!(err <= best)) break;
    best = err;
    const Extended trial = d;
    d += resolution;
    // A resolution too small to change d would repeat the same trial with the same error for ever.
    if (d == trial) return {d, evaluations};
    // Once the circles are apart the area stays 0 and the error stops changing, so the error test
    // alone would never end the loop. A wanted area of 0 with radii 2 and 1 ends here, at a
    // distance of about 3.
    if (trial_area == 0 && trial >= apart_from) return {trial, evaluations};
  }
  // d is the trial that was rejected; the best one lies a step before it.
  return {d - resolution, evaluations};
}

void BM_SearchDistance(benchmark::State& state) {
  const Step step = StepOf(state.range(0));
  FixedSettingsHost host(step.resolution, step.decimals);
  // A search that ends at once shows what is allocated outside the repeated passes. Subtracting it
  // from a whole search below leaves what the loop itself allocates.
  const long before_one_pass = AllocationCount();
  benchmark::DoNotOptimize(SearchDistance(kDefaultR1, kDefaultR2, kDistanceOnePassArea, host));
  const long one_pass = AllocationCount() - before_one_pass;

  const long before = AllocationCount();
  DistanceResult result = SearchDistance(kDefaultR1, kDefaultR2, kDefaultArea, host);
  const long whole = AllocationCount() - before;
  // Exact equality again: a bare loop that ended elsewhere would have done a different amount of
  // work, and the ratio would mean nothing.
  if (result.distance !=
      BareDistanceSearch(kDefaultR1, kDefaultR2, kDefaultArea, step.resolution).distance) {
    state.SkipWithError("the bare search answers a different distance");
    return;
  }
  for (auto _ : state) {
    result = SearchDistance(kDefaultR1, kDefaultR2, kDefaultArea, host);
    benchmark::DoNotOptimize(result);
  }
  // Each iteration solves the same problem, so the count of the last result holds for all of them.
  state.SetItemsProcessed(state.iterations() * DistanceEvaluations(result));
  state.counters["evals"] = static_cast<double>(DistanceEvaluations(result));
  state.counters["allocs_per_search"] = static_cast<double>(whole);
  state.counters["allocs_in_loop"] = static_cast<double>(whole - one_pass);
}
// One run for each index of kResolutionTexts; the index becomes part of the name, as in
// "BM_SearchDistance/2/real_time" for 0.001.
BENCHMARK(BM_SearchDistance)->DenseRange(0, 3)->UseRealTime();

void BM_BareDistanceLoop(benchmark::State& state) {
  const Step step = StepOf(state.range(0));
  BareDistance result{};
  for (auto _ : state) {
    result = BareDistanceSearch(kDefaultR1, kDefaultR2, kDefaultArea, step.resolution);
    benchmark::DoNotOptimize(result);
  }
  // The bare search counts its own evaluations in the same way as DistanceEvaluations, so the
  // items of both benchmarks are the same unit.
  state.SetItemsProcessed(state.iterations() * result.evaluations);
}
BENCHMARK(BM_BareDistanceLoop)->DenseRange(0, 3)->UseRealTime();

// The bare distance loop on the unspecialised bare formula.
void BM_BareDistanceLoopUnspecialised(benchmark::State& state) {
  const Step step = StepOf(state.range(0));
  BareDistance result{};
  for (auto _ : state) {
    // Only the area function differs from BM_BareDistanceLoop; start, steps and ends are the same
    // code.
    result = BareDistanceSearch<UnspecialisedBareLensArea>(kDefaultR1, kDefaultR2, kDefaultArea,
                                                           step.resolution);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * result.evaluations);
}
BENCHMARK(BM_BareDistanceLoopUnspecialised)->DenseRange(0, 3)->UseRealTime();

// SolveRadius evaluates the area once a pass and again after each step.
std::int64_t RadiusEvaluations(const RadiusResult& result) {
  // Three passes of which two were accepted count as five. BareRadiusSearch counts in the same
  // way.
  return result.counts.passes + result.counts.accepted;
}

// The known radius of the default problem: radius 1 when radius 2 is the
// unknown (argument 2), radius 2 when radius 1 is.
Extended KnownRadius(std::int64_t unknown) { return unknown == 2 ? kDefaultR1 : kDefaultR2; }

// The radius search written plainly: the same start, steps and ends as
// SolveRadius, without checks or host. The area of the radius a pass steps
// to serves the next pass as well (the compiler merges the two calls of the
// plain formula on its own; SolveRadius keeps the area itself).
struct BareRadius {
  // -1 when no radius was found.
  Extended radius;
  // Counts two for each accepted pass, although the area carried over to the next pass is computed
  // once. The count therefore matches RadiusEvaluations, not the number of calls to kArea.
  std::int64_t evaluations;
};
// Picks a starting radius from which the area can only move towards the wanted one, then steps
// until the rounded area meets it, the error grows or the radius passes the limit. For known
// radius 2, distance 2.5 and area 0.522 it starts at 0.5 and grows to about 1.
template <AreaFunction kArea = BareLensArea>
BareRadius BareRadiusSearch(Extended k, Extended d, Extended area, const Step& s) {
  // The trial area is rounded before it is compared, so the error moves in jumps: with 3 decimals
  // 0.52241930 becomes 0.522 and the error against 0.522 is practically 0.
  const auto error = [&](Extended trial_area) {
    return std::fabs(BareRoundArea(trial_area, s.decimals) - area);
  };
  Extended r;
  Extended step = s.resolution;
  if (k >= d) {
    // The largest circle that fits inside the known one at this distance. For k = 2 and d = 0.5 it
    // has radius 1.5 and area about 7.07: a wanted area of 10 needs a larger radius, one of 3 a
    // smaller one, hence the sign of the step.
    r = k - d;
    if (!(area > r * r * kPi)) step = -s.resolution;
  } else {
    // The shared area can never exceed the known circle itself, so this fails before any area is
    // evaluated.
    if (kPi * k * k < area) return {-1, 0};
    // The circles just touch from outside, with area 0, so the radius has to grow.
    r = d - k;
  }
  // Large enough for the first pass to be accepted, unless the wanted area is off by more than a
  // million.
  Extended best = 1000000;
  // From this radius on the unknown circle covers the known one whole, and a larger radius adds no
  // area.
  const Extended limit = d + k;
  Extended trial_area = kArea(k, r, d);
  Extended err;
  std::int64_t evaluations = 0;
  bool accepted = false;
  for (;;) {
    ++evaluations;
    err = error(trial_area);
    if (!(err <= best)) {
      // Rejected before any step was taken, so there is no earlier radius to fall back on.
      if (!accepted) return {-1, evaluations};
      break;
    }
    best = err;
    const Extended next = r + step;
    // A step too small to change r could never make progress; unlike the distance search, this one
    // then reports no answer.
    if (next == r) return {-1, evaluations};
    r = next;
    ++evaluations;
    trial_area = kArea(k, r, d);
    err = error(trial_area);
    accepted = true;
    // Ends when the rounded area meets the wanted one, when the known circle is covered whole, or
    // when the last step made the error worse.
    if (err < 0.000001L || r > limit || err > best) break;
  }
  if (r >= limit) return {-1, evaluations};
  // An error of 0.1 or more after the last step means going back one step; a smaller one keeps r.
  // For the default problem with radius 2 unknown at 0.1, r = 1.1 rounds to 0.7 and misses by
  // 0.178, so the answer is 1.0; at 0.001, r = 1.000 meets 0.522 and is kept.
  return {err < 0.1L ? r : r - step, evaluations};
}

void BM_SolveRadius(benchmark::State& state) {
  const Step step = StepOf(state.range(0));
  const Extended k = KnownRadius(state.range(1));
  FixedSettingsHost host(step.resolution, step.decimals);
  const long before_one_pass = AllocationCount();
  // As in BM_SearchDistance, a search that takes no step gives the allocations to subtract.
  benchmark::DoNotOptimize(
      SolveRadius(false, kDefaultR1, kRadiusOnePassDistance, kRadiusOnePassArea, host));
  const long one_pass = AllocationCount() - before_one_pass;

  const long before = AllocationCount();
  RadiusResult result = SolveRadius(false, k, kDefaultDistance, kDefaultArea, host);
  const long whole = AllocationCount() - before;
  // Checked once before timing, so that both loops are known to end on the same radius.
  if (result.radius != BareRadiusSearch(k, kDefaultDistance, kDefaultArea, step).radius) {
    state.SkipWithError("the bare search answers a different radius");
    return;
  }
  for (auto _ : state) {
    result = SolveRadius(false, k, kDefaultDistance, kDefaultArea, host);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * RadiusEvaluations(result));
  state.counters["evals"] = static_cast<double>(RadiusEvaluations(result));
  state.counters["allocs_per_search"] = static_cast<double>(whole);
  state.counters["allocs_in_loop"] = static_cast<double>(whole - one_pass);
}
// Four resolutions times two unknowns make eight runs. The argument names go into the benchmark
// names, as in "res:2/unknown:1", which kTargets spells out.
BENCHMARK(BM_SolveRadius)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 3, 1), {1, 2}})
    ->ArgNames({"res", "unknown"})
    ->UseRealTime();

void BM_BareRadiusLoop(benchmark::State& state) {
  const Step step = StepOf(state.range(0));
  const Extended k = KnownRadius(state.range(1));
  BareRadius result{};
  for (auto _ : state) {
    result = BareRadiusSearch(k, kDefaultDistance, kDefaultArea, step);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * result.evaluations);
}
BENCHMARK(BM_BareRadiusLoop)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 3, 1), {1, 2}})
    ->ArgNames({"res", "unknown"})
    ->UseRealTime();

// The bare radius loop on the unspecialised bare formula.
void BM_BareRadiusLoopUnspecialised(benchmark::State& state) {
  const Step step = StepOf(state.range(0));
  const Extended k = KnownRadius(state.range(1));
  BareRadius result{};
  for (auto _ : state) {
    result = BareRadiusSearch<UnspecialisedBareLensArea>(k, kDefaultDistance, kDefaultArea, step);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * result.evaluations);
}
BENCHMARK(BM_BareRadiusLoopUnspecialised)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 3, 1), {1, 2}})
    ->ArgNames({"res", "unknown"})
    ->UseRealTime();

constexpr double kSearchLimit = 1.10;  // a search may cost 10 % more than its bare loop

// Each search is paired with the bare loop of the same resolution and unknown. The names are plain
// text that must match the registered ones, arguments and "/real_time" included, so renaming a
// benchmark or its arguments means changing them here too.
constexpr RatioTarget kTargets[] = {
    {"IntersectArea / bare formula (input spread)", "BM_IntersectArea/real_time",
     "BM_BareLensArea/real_time", 0},
    {"IntersectArea / bare formula (distance search's steps)",
     "BM_IntersectAreaOnSearchSteps/real_time", "BM_BareLensAreaOnSearchSteps/real_time", 0},
    {"distance search at 0.1 / bare loop", "BM_SearchDistance/0/real_time",
     "BM_BareDistanceLoop/0/real_time", kSearchLimit},
    {"distance search at 0.01 / bare loop", "BM_SearchDistance/1/real_time",
     "BM_BareDistanceLoop/1/real_time", kSearchLimit},
    {"distance search at 0.001 / bare loop", "BM_SearchDistance/2/real_time",
     "BM_BareDistanceLoop/2/real_time", kSearchLimit},
    {"distance search at 0.0001 / bare loop", "BM_SearchDistance/3/real_time",
     "BM_BareDistanceLoop/3/real_time", kSearchLimit},
    {"radius 1 search at 0.1 / bare loop", "BM_SolveRadius/res:0/unknown:1/real_time",
     "BM_BareRadiusLoop/res:0/unknown:1/real_time", kSearchLimit},
    {"radius 1 search at 0.01 / bare loop", "BM_SolveRadius/res:1/unknown:1/real_time",
     "BM_BareRadiusLoop/res:1/unknown:1/real_time", kSearchLimit},
    {"radius 1 search at 0.001 / bare loop", "BM_SolveRadius/res:2/unknown:1/real_time",
     "BM_BareRadiusLoop/res:2/unknown:1/real_time", kSearchLimit},
    {"radius 1 search at 0.0001 / bare loop", "BM_SolveRadius/res:3/unknown:1/real_time",
     "BM_BareRadiusLoop/res:3/unknown:1/real_time", kSearchLimit},
    {"radius 2 search at 0.1 / bare loop", "BM_SolveRadius/res:0/unknown:2/real_time",
     "BM_BareRadiusLoop/res:0/unknown:2/real_time", kSearchLimit},
    {"radius 2 search at 0.01 / bare loop", "BM_SolveRadius/res:1/unknown:2/real_time",
     "BM_BareRadiusLoop/res:1/unknown:2/real_time", kSearchLimit},
    {"radius 2 search at 0.001 / bare loop", "BM_SolveRadius/res:2/unknown:2/real_time",
     "BM_BareRadiusLoop/res:2/unknown:2/real_time", kSearchLimit},
    {"radius 2 search at 0.0001 / bare loop", "BM_SolveRadius/res:3/unknown:2/real_time",
     "BM_BareRadiusLoop/res:3/unknown:2/real_time", kSearchLimit},
    {"distance search at 0.1 / unspecialised bare loop", "BM_SearchDistance/0/real_time",
     "BM_BareDistanceLoopUnspecialised/0/real_time", kSearchLimit},
    {"distance search at 0.01 / unspecialised bare loop", "BM_SearchDistance/1/real_time",
     "BM_BareDistanceLoopUnspecialised/1/real_time", kSearchLimit},
    {"distance search at 0.001 / unspecialised bare loop", "BM_SearchDistance/2/real_time",
     "BM_BareDistanceLoopUnspecialised/2/real_time", kSearchLimit},
    {"distance search at 0.0001 / unspecialised bare loop", "BM_SearchDistance/3/real_time",
     "BM_BareDistanceLoopUnspecialised/3/real_time", kSearchLimit},
    {"radius 1 search at 0.1 / unspecialised bare loop", "BM_SolveRadius/res:0/unknown:1/real_time",
     "BM_BareRadiusLoopUnspecialised/res:0/unknown:1/real_time", kSearchLimit},
    {"radius 1 search at 0.01 / unspecialised bare loop",
     "BM_SolveRadius/res:1/unknown:1/real_time",
     "BM_BareRadiusLoopUnspecialised/res:1/unknown:1/real_time", kSearchLimit},
    {"radius 1 search at 0.001 / unspecialised bare loop",
     "BM_SolveRadius/res:2/unknown:1/real_time",
     "BM_BareRadiusLoopUnspecialised/res:2/unknown:1/real_time", kSearchLimit},
    {"radius 1 search at 0.0001 / unspecialised bare loop",
     "BM_SolveRadius/res:3/unknown:1/real_time",
     "BM_BareRadiusLoopUnspecialised/res:3/unknown:1/real_time", kSearchLimit},
    {"radius 2 search at 0.1 / unspecialised bare loop", "BM_SolveRadius/res:0/unknown:2/real_time",
     "BM_BareRadiusLoopUnspecialised/res:0/unknown:2/real_time", kSearchLimit},
    {"radius 2 search at 0.01 / unspecialised bare loop",
     "BM_SolveRadius/res:1/unknown:2/real_time",
     "BM_BareRadiusLoopUnspecialised/res:1/unknown:2/real_time", kSearchLimit},
    {"radius 2 search at 0.001 / unspecialised bare loop",
     "BM_SolveRadius/res:2/unknown:2/real_time",
     "BM_BareRadiusLoopUnspecialised/res:2/unknown:2/real_time", kSearchLimit},
    {"radius 2 search at 0.0001 / unspecialised bare loop",
     "BM_SolveRadius/res:3/unknown:2/real_time",
     "BM_BareRadiusLoopUnspecialised/res:3/unknown:2/real_time", kSearchLimit},
    {"distance search at 0.001 / bare formula (input spread)", "BM_SearchDistance/2/real_time",
     "BM_BareLensArea/real_time", 0},
};

}  // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv, kTargets); }
