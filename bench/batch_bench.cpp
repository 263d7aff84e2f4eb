// Batch solving: a million area problems through RunBatch, from a stream in
// memory to /dev/null, against the loop of the same work alone (the area
// and its result text, on the values already read). Items are problems.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_report.h"
#include "cli/batch.h"
#include "geometry/intersect_area.h"
#include "numeric/extended.h"
#include "numeric/number_text.h"
#include "numeric/result_text.h"

namespace {

constexpr int kProblems = 1000000;
constexpr int kDecimals = 3;  // the default resolution, 0.001

struct Lengths {
  Extended r1, r2, d;
};

// The batch text and the values it holds, read back as the batch reads them.
struct Batch {
  std::string text;
  std::vector<Lengths> values;
};

// Problems on a grid of radii and distances written with up to three
// decimals, so that nested circles, lenses and circles apart all come up.
const Batch& MillionProblems() {
  static const Batch batch = [] {
    Batch b;
    char line[96];
    for (int i = 0; i < kProblems; ++i) {
      const int r1 = 500 + i % 1000 * 3;                  // thousandths
      const int r2 = 250 + i / 1000 % 1000 * 2;           // thousandths
      const int d = static_cast<int>(i * 7919LL % 6000);  // thousandths
      const int length =
          std::snprintf(line, sizeof line, "area %d.%03d %d.%03d %d.%03d\n", r1 / 1000, r1 % 1000,
                        r2 / 1000, r2 % 1000, d / 1000, d % 1000);
      b.text.append(line, static_cast<std::size_t>(length));
      const auto read = [&](int thousandths) {
        std::snprintf(line, sizeof line, "%d.%03d", thousandths / 1000, thousandths % 1000);
        return *ReadNumberText(line, '.');
      };
      b.values.push_back({read(r1), read(r2), read(d)});
    }
    return b;
  }();
  return batch;
}

void BM_RunBatchMillionAreas(benchmark::State& state) {
  const Batch& batch = MillionProblems();
  std::FILE* out = std::fopen("/dev/null", "w");
  if (out == nullptr) {
    state.SkipWithError("cannot open /dev/null");
    return;
  }
  const Problem defaults;
  for (auto _ : state) {
    std::FILE* in = fmemopen(const_cast<char*>(batch.text.data()), batch.text.size(), "r");
    if (in == nullptr) {
      state.SkipWithError("fmemopen failed");
      break;
    }
    const int status = RunBatch(in, out, defaults);
    std::fclose(in);
    if (status != 0) {
      state.SkipWithError("a batch line failed");
      break;
    }
  }
  std::fclose(out);
  state.SetItemsProcessed(state.iterations() * kProblems);
}
BENCHMARK(BM_RunBatchMillionAreas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AreaAndResultTextLoop(benchmark::State& state) {
  const Batch& batch = MillionProblems();
  for (auto _ : state) {
    std::size_t written = 0;
    for (const Lengths& x : batch.values) {
      written += ResultText(IntersectArea(x.r1, x.r2, x.d), kDecimals, '.').size();
    }
    benchmark::DoNotOptimize(written);
  }
  state.SetItemsProcessed(state.iterations() * kProblems);
}
BENCHMARK(BM_AreaAndResultTextLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr RatioTarget kTargets[] = {
    {"batch of a million areas / area + result text loop", "BM_RunBatchMillionAreas/real_time",
     "BM_AreaAndResultTextLoop/real_time", 1.5},
};

}  // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv, kTargets); }
