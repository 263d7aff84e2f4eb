// The exact distance solver against the plain double-precision bisection, on
// the same spread of ordinary problems in one run: solves per second (items
// are solves), area evaluations per solve (the median, as a counter), and
// the digits each gets right against a 50-digit root (the median and the
// worst of the spread, as counters). The radius solver and single area
// evaluations (exact, fast extended, rough double, plain) are timed beside
// them for information.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/plain_bisection.h"
#include "bench/ratio_report.h"
#include "geometry/exact_area.h"
#include "geometry/exact_solve.h"
#include "geometry/rough_lens.h"
#include "tests/geometry/lens_reference.h"

namespace {

struct DistanceProblem {
  Extended r1, r2, area;
  Reference root;     // the distance at 50 digits
  Extended distance;  // the root rounded to extended, converted once outside the timed loops
};

constexpr int kProblems = 512;

// Radii from 0.25 to 4 and areas from 1% to 99% of the smaller circle: the
// problems a diagram or a coverage plan poses.
const std::vector<DistanceProblem>& Problems() {
  static const std::vector<DistanceProblem> problems = [] {
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<long double> radius(0.25L, 4), share(0.01L, 0.99L);
    std::vector<DistanceProblem> list;
    while (list.size() < kProblems) {
      const Extended r1 = radius(random), r2 = radius(random);
      const Extended whole = kPi * std::fmin(r1, r2) * std::fmin(r1, r2);
      // Areas a double holds exactly, so that both solvers face the same problem.
      const Extended area = static_cast<double>(share(random) * whole);
      const ExactSolution s = ExactDistance(r1, r2, area);
      if (s.outcome != ExactOutcome::kFound) continue;
      const Reference root = DistanceAtReference(r1, r2, area, s.value);
      list.push_back({r1, r2, area, root, static_cast<Extended>(root)});
    }
    return list;
  }();
  return problems;
}

// Digits right: -log10 of the relative error, capped where it is exact.
double DigitsRight(long double value, const Reference& root) {
  const Reference error = abs(Reference(value) - root) / root;
  return error == 0 ? 20.0 : std::min(20.0, -std::log10(static_cast<double>(error)));
}

void ReportAccuracy(benchmark::State& state, std::vector<double> digits,
                    std::vector<double> evaluations) {
  std::sort(digits.begin(), digits.end());
  std::sort(evaluations.begin(), evaluations.end());
  state.counters["digits_median"] = digits[digits.size() / 2];
  state.counters["digits_worst"] = digits.front();
  state.counters["evals_median"] = evaluations[evaluations.size() / 2];
  state.counters["evals_max"] = evaluations.back();
}

void ExactDistanceSolve(benchmark::State& state) {
  const std::vector<DistanceProblem>& problems = Problems();
  for (auto _ : state) {
    for (const DistanceProblem& p : problems) {
      benchmark::DoNotOptimize(ExactDistance(p.r1, p.r2, p.area));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(problems.size()));
  std::vector<double> digits, evaluations;
  for (const DistanceProblem& p : problems) {
    const ExactSolution s = ExactDistance(p.r1, p.r2, p.area);
    digits.push_back(DigitsRight(s.value, p.root));
    evaluations.push_back(s.evaluations);
  }
  ReportAccuracy(state, digits, evaluations);
}
BENCHMARK(ExactDistanceSolve);

void PlainBisectionSolve(benchmark::State& state) {
  const std::vector<DistanceProblem>& problems = Problems();
  for (auto _ : state) {
    for (const DistanceProblem& p : problems) {
      benchmark::DoNotOptimize(PlainBisectDistance(
          static_cast<double>(p.r1), static_cast<double>(p.r2), static_cast<double>(p.area)));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(problems.size()));
  std::vector<double> digits, evaluations;
  for (const DistanceProblem& p : problems) {
    const PlainSolve s = PlainBisectDistance(static_cast<double>(p.r1), static_cast<double>(p.r2),
                                             static_cast<double>(p.area));
    digits.push_back(DigitsRight(s.distance, p.root));
    evaluations.push_back(s.evaluations);
  }
  ReportAccuracy(state, digits, evaluations);
}
BENCHMARK(PlainBisectionSolve);

// The radius of circle 2 for the same problems' radius 1, distance and area.
void ExactRadiusSolve(benchmark::State& state) {
  const std::vector<DistanceProblem>& problems = Problems();
  std::vector<Extended> distances;
  for (const DistanceProblem& p : problems) distances.push_back(p.distance);
  for (auto _ : state) {
    for (std::size_t i = 0; i < problems.size(); ++i) {
      benchmark::DoNotOptimize(ExactRadius(problems[i].r1, distances[i], problems[i].area));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(problems.size()));
  std::vector<double> evaluations;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    evaluations.push_back(ExactRadius(problems[i].r1, distances[i], problems[i].area).evaluations);
  }
  std::sort(evaluations.begin(), evaluations.end());
  state.counters["evals_median"] = evaluations[evaluations.size() / 2];
  state.counters["evals_max"] = evaluations.back();
}
BENCHMARK(ExactRadiusSolve);

// One exact area evaluation against one plain double one.
void ExactAreaEvaluation(benchmark::State& state) {
  const std::vector<DistanceProblem>& problems = Problems();
  for (auto _ : state) {
    for (const DistanceProblem& p : problems) {
      benchmark::DoNotOptimize(ExactIntersectArea(p.r1, p.r2, p.distance));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(problems.size()));
}
BENCHMARK(ExactAreaEvaluation);

// The fast evaluation the solvers iterate on (with the chord, as they use it).
void FastAreaEvaluation(benchmark::State& state) {
  const std::vector<DistanceProblem>& problems = Problems();
  for (auto _ : state) {
    for (const DistanceProblem& p : problems) {
      benchmark::DoNotOptimize(FastLensWithChord(p.r1, p.r2, p.distance));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(problems.size()));
}
BENCHMARK(FastAreaEvaluation);

// The double-precision lens the solvers' first phase iterates on.
void RoughAreaEvaluation(benchmark::State& state) {
  const std::vector<DistanceProblem>& problems = Problems();
  for (auto _ : state) {
    for (const DistanceProblem& p : problems) {
      benchmark::DoNotOptimize(RoughLensWithChord(
          static_cast<double>(p.r1), static_cast<double>(p.r2), static_cast<double>(p.distance)));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(problems.size()));
}
BENCHMARK(RoughAreaEvaluation);

void PlainAreaEvaluation(benchmark::State& state) {
  const std::vector<DistanceProblem>& problems = Problems();
  for (auto _ : state) {
    for (const DistanceProblem& p : problems) {
      benchmark::DoNotOptimize(PlainLensArea(static_cast<double>(p.r1), static_cast<double>(p.r2),
                                             static_cast<double>(p.distance)));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(problems.size()));
}
BENCHMARK(PlainAreaEvaluation);

constexpr RatioTarget kTargets[] = {
    {"exact distance / plain bisection", "ExactDistanceSolve", "PlainBisectionSolve", 0.6},
    {"exact radius / plain bisection", "ExactRadiusSolve", "PlainBisectionSolve", 0.6},
    {"exact area / plain area", "ExactAreaEvaluation", "PlainAreaEvaluation", 4.0},
    {"fast area / plain area", "FastAreaEvaluation", "PlainAreaEvaluation", 0},
    {"rough area / plain area", "RoughAreaEvaluation", "PlainAreaEvaluation", 0},
};

}  // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv, kTargets); }
