// What a diagram costs, piece by piece: the solve from sizes (exact
// distance, crossing points, overlap recomputed), the round-trip writing of
// its numbers, the JSON object, and the layout and pictures, each against
// the bare exact distance solve in the same run.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/ratio_report.h"
#include "diagram/diagram_answer.h"
#include "diagram/diagram_layout.h"
#include "diagram/diagram_pictures.h"
#include "diagram/diagram_solve.h"
#include "geometry/exact_solve.h"
#include "numeric/round_trip_text.h"

namespace {

constexpr int kProblems = 1024;

// The problems of the peers' benchmark: sizes 1 to 10^4, log-uniform, an
// overlap from 1 % to 99 % of the smaller.
const std::vector<DiagramSizes>& Problems() {
  static const std::vector<DiagramSizes> problems = [] {
    std::mt19937_64 rng(20261222);
    std::uniform_real_distribution<double> exponent(0, 4), share(0.01, 0.99);
    std::vector<DiagramSizes> p;
    for (int i = 0; i < kProblems; ++i) {
      const Extended a = std::pow(10.0L, exponent(rng)), b = std::pow(10.0L, exponent(rng));
      p.push_back({a, b, std::min(a, b) * share(rng)});
    }
    return p;
  }();
  return problems;
}

const std::vector<Diagram>& Solved() {
  static const std::vector<Diagram> solved = [] {
    std::vector<Diagram> s;
    for (const DiagramSizes& p : Problems()) s.push_back(SolveDiagram(p).diagram);
    return s;
  }();
  return solved;
}

template <class Body>
void Loop(benchmark::State& state, Body body) {
  std::size_t i = 0;
  for (auto _ : state) {
    body(i % kProblems);
    ++i;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(i));
}

void BM_ExactDistance(benchmark::State& state) {
  const std::vector<Diagram>& g = Solved();
  Loop(state, [&](std::size_t i) {
    benchmark::DoNotOptimize(ExactDistance(g[i].r1, g[i].r2, g[i].sizes.overlap));
  });
}

void BM_SolveDiagram(benchmark::State& state) {
  const std::vector<DiagramSizes>& p = Problems();
  Loop(state, [&](std::size_t i) { benchmark::DoNotOptimize(SolveDiagram(p[i])); });
}

// The five numbers of a batch line: r1, r2, d, overlap, residual.
void BM_RoundTripFive(benchmark::State& state) {
  const std::vector<Diagram>& g = Solved();
  Loop(state, [&](std::size_t i) {
    for (const Extended v : {g[i].r1, g[i].r2, g[i].d, g[i].overlap, g[i].residual}) {
      benchmark::DoNotOptimize(RoundTripText(v));
    }
  });
}

void BM_Json(benchmark::State& state) {
  const std::vector<Diagram>& g = Solved();
  const DiagramStyle style;
  Loop(state, [&](std::size_t i) { benchmark::DoNotOptimize(DiagramJson(g[i], style, nullptr)); });
}

void BM_LayoutSvg(benchmark::State& state) {
  const std::vector<Diagram>& g = Solved();
  const DiagramStyle style;
  Loop(state, [&](std::size_t i) {
    benchmark::DoNotOptimize(DiagramSvg(LayOutDiagram(g[i], style, FitScale(g[i], style))));
  });
}

void BM_LayoutPng(benchmark::State& state) {
  const std::vector<Diagram>& g = Solved();
  const DiagramStyle style;
  std::string error;
  Loop(state, [&](std::size_t i) {
    benchmark::DoNotOptimize(DiagramPng(LayOutDiagram(g[i], style, FitScale(g[i], style)), error));
  });
}

BENCHMARK(BM_ExactDistance);
BENCHMARK(BM_SolveDiagram);
BENCHMARK(BM_RoundTripFive);
BENCHMARK(BM_Json);
BENCHMARK(BM_LayoutSvg);
BENCHMARK(BM_LayoutPng);

constexpr RatioTarget kRatios[] = {
    {"diagram solve / exact distance", "BM_SolveDiagram", "BM_ExactDistance", 0},
    {"five round-trip texts / exact distance", "BM_RoundTripFive", "BM_ExactDistance", 0},
    {"JSON object / exact distance", "BM_Json", "BM_ExactDistance", 0},
    {"layout and SVG / exact distance", "BM_LayoutSvg", "BM_ExactDistance", 0},
    {"layout and PNG / exact distance", "BM_LayoutPng", "BM_ExactDistance", 0},
};

}  // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv, kRatios); }
