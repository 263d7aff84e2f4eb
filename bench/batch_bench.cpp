// Batch solving: a million area problems through the batch engine, from a file to
// /dev/null, against the loop of the same work alone (the area and its
// result text, on the values already read); and a million exact distance
// problems on 1, 2, 4, 8 and all processors, whose ratios to one job are the
// speed-ups. Items are problems.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ratio_report.h"
#include "cli/batch_engine.h"
#include "cli/solver_lines.h"
#include "cli/system_io.h"
#include "geometry/exact_area.h"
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

// A batch's text in a file of its own, as a user's batch would come, and
// the values it holds, read back as the batch reads them.
struct Batch {
  std::string path;
  std::vector<Lengths> values;

  ~Batch() {
    if (!path.empty()) ::unlink(path.c_str());
  }
};

std::string WriteTemporary(const std::string& text) {
  char name[] = "/tmp/lenscalc-batch-bench.XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd < 0 || WriteAll(fd, text) != 0 || ::close(fd) != 0) {
    std::perror("batch_bench: cannot write its problems to /tmp");
    std::exit(1);
  }
  return name;
}

// Problems on a grid of radii and distances written with up to three
// decimals, so that nested circles, lenses and circles apart all come up.
const Batch& MillionAreas() {
  static const Batch batch = [] {
    Batch b;
    std::string text;
    char line[96];
    for (int i = 0; i < kProblems; ++i) {
      const int r1 = 500 + i % 1000 * 3;                  // thousandths
      const int r2 = 250 + i / 1000 % 1000 * 2;           // thousandths
      const int d = static_cast<int>(i * 7919LL % 6000);  // thousandths
      const int length =
          std::snprintf(line, sizeof line, "area %d.%03d %d.%03d %d.%03d\n", r1 / 1000, r1 % 1000,
                        r2 / 1000, r2 % 1000, d / 1000, d % 1000);
      text.append(line, static_cast<std::size_t>(length));
      const auto read = [&](int thousandths) {
        std::snprintf(line, sizeof line, "%d.%03d", thousandths / 1000, thousandths % 1000);
        return *ReadNumberText(line, '.');
      };
      b.values.push_back({read(r1), read(r2), read(d)});
    }
    b.path = WriteTemporary(text);
    return b;
  }();
  return batch;
}

// Exact distance problems "distance R1 R2 A" whose area is that of a lens
// on a grid of radii and distances strictly between nested and apart, so
// each has one answer.
const std::string& MillionExactDistances() {
  static const Batch batch = [] {
    Batch b;
    std::string text;
    char line[128];
    for (int i = 0; i < kProblems; ++i) {
      const Extended r1 = 0.5L + static_cast<Extended>(i % 997) / 100;
      const Extended r2 = 0.25L + static_cast<Extended>(i / 997 % 991) / 150;
      const Extended low = r1 > r2 ? r1 - r2 : r2 - r1;
      const Extended share = (static_cast<Extended>(i * 7919LL % 9973) + 1) / 9975;
      const Extended d = low + (r1 + r2 - low) * share;
      const int length = std::snprintf(line, sizeof line, "distance %.21Lg %.21Lg %.21Lg\n", r1, r2,
                                       ExactIntersectArea(r1, r2, d));
      text.append(line, static_cast<std::size_t>(length));
    }
    b.path = WriteTemporary(text);
    return b;
  }();
  return batch.path;
}

int ProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

void RunBatchOnFile(benchmark::State& state, const std::string& path, const Problem& defaults,
                    int jobs) {
  const int out = ::open("/dev/null", O_WRONLY);
  if (out < 0) {
    state.SkipWithError("cannot open /dev/null");
    return;
  }
  for (auto _ : state) {
    const int in = ::open(path.c_str(), O_RDONLY);
    const BatchResult result = RunBatchLines(
        BatchStreams{in, out, out, {}}, [&] { return MakeSolverLines(defaults); }, jobs,
        kSolverBlockLines);
    ::close(in);
    if (result.status != 0) {
      state.SkipWithError("a batch line failed");
      break;
    }
  }
  ::close(out);
  state.SetItemsProcessed(state.iterations() * kProblems);
}

void BM_RunBatchMillionAreas(benchmark::State& state) {
  RunBatchOnFile(state, MillionAreas().path, Problem{}, 1);
}
BENCHMARK(BM_RunBatchMillionAreas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AreaAndResultTextLoop(benchmark::State& state) {
  const Batch& batch = MillionAreas();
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

// --batch --exact --jobs N on a million distance lines.
void BM_ExactDistanceBatch(benchmark::State& state) {
  Problem defaults;
  defaults.exact = true;
  RunBatchOnFile(state, MillionExactDistances(), defaults, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ExactDistanceBatch)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(ProcessorCount())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The ratios to one job are the inverse speed-ups: 0.5 is twice as fast.
const std::string kAllJobs =
    "BM_ExactDistanceBatch/jobs:" + std::to_string(ProcessorCount()) + "/real_time";
const RatioTarget kTargets[] = {
    {"batch of a million areas / area + result text loop", "BM_RunBatchMillionAreas/real_time",
     "BM_AreaAndResultTextLoop/real_time", 1.5},
    {"exact distance batch, 2 jobs / 1 job", "BM_ExactDistanceBatch/jobs:2/real_time",
     "BM_ExactDistanceBatch/jobs:1/real_time", 0},
    {"exact distance batch, 4 jobs / 1 job", "BM_ExactDistanceBatch/jobs:4/real_time",
     "BM_ExactDistanceBatch/jobs:1/real_time", 0},
    {"exact distance batch, 8 jobs / 1 job", "BM_ExactDistanceBatch/jobs:8/real_time",
     "BM_ExactDistanceBatch/jobs:1/real_time", 0},
    {"exact distance batch, all processors / 1 job", kAllJobs,
     "BM_ExactDistanceBatch/jobs:1/real_time", 0},
};

}  // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv, kTargets); }
