// The three-set fit's time per diagram: the two user reports, a diagram
// whose sizes come from three circles (an exact layout exists), and a mix
// of random problems with empty regions.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "diagram/three_fit.h"

namespace {

const std::vector<std::string> kNames = {"A", "B", "C"};

void Fit(benchmark::State& state, const std::array<Extended, 7>& sizes) {
  for (auto _ : state) benchmark::DoNotOptimize(FitThreeSets(kNames, sizes));
}

void BM_user_report_lost_a_and_c(benchmark::State& state) {
  Fit(state, {23559, 6397, 100553, 115, 324, 43249, 117});
}
void BM_user_report_lost_middle(benchmark::State& state) {
  Fit(state, {3e6L, 3e6L, 2e4L, 4e6L, 3e5L, 2e4L, 4e3L});
}
void BM_exact_layout_exists(benchmark::State& state) {
  // The regions of circles (0, 0, 1), (1.2, 0, 0.8), (0.5, 0.9, 0.7).
  Fit(state, {1.8117L, 0.8716L, 0.4773L, 0.7069L, 0.3516L, 0.1355L, 0.3278L});
}

// Sizes log-uniform from 1 to 1e4, each region 0 with probability 0.2.
void BM_random_problems(benchmark::State& state) {
  std::mt19937_64 rng(20261225);
  std::uniform_real_distribution<double> exponent(0, 4), coin(0, 1);
  std::vector<std::array<Extended, 7>> problems(64);
  for (auto& p : problems) {
    for (Extended& s : p) s = coin(rng) < 0.2 ? 0 : std::pow(10.0L, exponent(rng));
    p[0] = p[0] == 0 ? 1 : p[0];
  }
  std::size_t n = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(FitThreeSets(kNames, problems[n++ % problems.size()]));
}

BENCHMARK(BM_user_report_lost_a_and_c);
BENCHMARK(BM_user_report_lost_middle);
BENCHMARK(BM_exact_layout_exists);
BENCHMARK(BM_random_problems);

}  // namespace

BENCHMARK_MAIN();
