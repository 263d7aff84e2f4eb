// The C API's cost over its exact evaluations: the correctly rounded area,
// distance and radius in double and long double, against the exact area
// rounded to the extended real (ExactIntersectArea) and the exact distance
// solve it ends on; and the double area's fast path two lenses at a time.
// The same random lenses for all.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/exact_area.h"
#include "geometry/exact_solve.h"
#include "geometry/fast_area.h"
#include "lenscalc/lenscalc.h"

namespace {

struct Problems {
  std::vector<double> r1, r2, d, area;
};

const Problems& Lenses() {
  static const Problems problems = [] {
    Problems p;
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 4096; ++i) {
      const double r1 = 0.5 + 1.5 * unit(random), r2 = 0.5 + 1.5 * unit(random);
      const double low = std::fabs(r1 - r2);
      const double d = low + (0.001 + 0.998 * unit(random)) * (r1 + r2 - low);
      double area = 0;
      lenscalc_area(r1, r2, d, &area);
      p.r1.push_back(r1);
      p.r2.push_back(r2);
      p.d.push_back(d);
      p.area.push_back(area);
    }
    return p;
  }();
  return problems;
}

template <class Call>
void Walk(benchmark::State& state, Call call) {
  const Problems& p = Lenses();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(call(p, i));
    i = (i + 1) % p.r1.size();
  }
}

void BM_ExactIntersectArea(benchmark::State& state) {
  Walk(state, [](const Problems& p, std::size_t i) {
    return ExactIntersectArea(p.r1[i], p.r2[i], p.d[i]);
  });
}
void BM_lenscalc_area(benchmark::State& state) {
  Walk(state, [](const Problems& p, std::size_t i) {
    double out = 0;
    lenscalc_area(p.r1[i], p.r2[i], p.d[i], &out);
    return out;
  });
}
// Two lenses a call, as the Python module takes arrays of areas (the time
// is a pair's).
void BM_FastRoundedAreas(benchmark::State& state) {
  Walk(state, [](const Problems& p, std::size_t i) {
    const std::size_t j = (i + 1) % p.r1.size();
    return FastRoundedAreas({p.r1[i], p.r2[i], p.d[i]}, {p.r1[j], p.r2[j], p.d[j]});
  });
}
void BM_lenscalc_area_l(benchmark::State& state) {
  Walk(state, [](const Problems& p, std::size_t i) {
    long double out = 0;
    lenscalc_area_l(p.r1[i], p.r2[i], p.d[i], &out);
    return out;
  });
}
void BM_ExactDistance(benchmark::State& state) {
  Walk(state, [](const Problems& p, std::size_t i) {
    return ExactDistance(p.r1[i], p.r2[i], p.area[i]).value;
  });
}
void BM_lenscalc_distance(benchmark::State& state) {
  Walk(state, [](const Problems& p, std::size_t i) {
    double out = 0;
    lenscalc_distance(p.r1[i], p.r2[i], p.area[i], &out);
    return out;
  });
}
void BM_lenscalc_distance_l(benchmark::State& state) {
  Walk(state, [](const Problems& p, std::size_t i) {
    long double out = 0;
    lenscalc_distance_l(p.r1[i], p.r2[i], p.area[i], &out);
    return out;
  });
}
void BM_lenscalc_radius(benchmark::State& state) {
  Walk(state, [](const Problems& p, std::size_t i) {
    double out = 0;
    lenscalc_radius(p.r1[i], p.d[i], p.area[i], &out);
    return out;
  });
}

BENCHMARK(BM_ExactIntersectArea);
BENCHMARK(BM_lenscalc_area);
BENCHMARK(BM_FastRoundedAreas);
BENCHMARK(BM_lenscalc_area_l);
BENCHMARK(BM_ExactDistance);
BENCHMARK(BM_lenscalc_distance);
BENCHMARK(BM_lenscalc_distance_l);
BENCHMARK(BM_lenscalc_radius);

}  // namespace

BENCHMARK_MAIN();
