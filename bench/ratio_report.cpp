/*
 * Runs the registered benchmarks through a console reporter that also stores item rates by run
 * name, then looks up both names of each target in that map and prints their ratio. The reporter
 * must outlive the run, because the ratios are computed only after the last benchmark has
 * reported.
 */
#include "bench/ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kItemRate = "items_per_second";
constexpr std::string_view kMedian = "median";

// The console reporter that also keeps each benchmark's item rate.
class RateKeepingReporter final : public benchmark::ConsoleReporter {
 public:
  RateKeepingReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == kMedian;
      // Other aggregates, such as the standard deviation, carry the same counter name but hold no
      // usable rate.
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const auto rate = run.counters.find(std::string(kItemRate));
      if (rate == run.counters.end() || rate->second.value <= 0) continue;
      // The run name has no aggregate suffix, so a median lands on the same key as its
      // repetitions. It does include parts like "/real_time", which targets must spell out.
      Rate& kept = rates_[run.run_name.str()];
      // A median replaces any single run and is never replaced by one; without a median the last
      // run stays.
      if (median || !kept.from_median) kept = Rate{rate->second.value, median};
    }
  }

  // Items per second, or 0 when the benchmark has no figure.
  double ItemRate(std::string_view name) const {
    const auto found = rates_.find(std::string(name));
    return found == rates_.end() ? 0 : found->second.items_per_second;
  }

 private:
  struct Rate {
    double items_per_second = 0;
    bool from_median = false;
  };
  std::map<std::string, Rate> rates_;
};

void PrintRatios(const RateKeepingReporter& reporter, std::span<const RatioTarget> targets) {
  if (targets.empty()) return;
  std::printf("\nRatios (time per item over the reference's):\n");
  for (const RatioTarget& target : targets) {
    const double measured = reporter.ItemRate(target.measured);
    const double reference = reporter.ItemRate(target.reference);
    const int label_width = 58;
    if (measured <= 0 || reference <= 0) {
      std::printf("  %-*.*s  not run\n", label_width, static_cast<int>(target.label.size()),
                  target.label.data());
      continue;
    }
    // Time per item is the inverse of the rate, hence the swapped division: 200 items/s for the
    // reference and 100 measured give 2.000.
    const double ratio = reference / measured;
    std::printf("  %-*.*s  %6.3f", label_width, static_cast<int>(target.label.size()),
                target.label.data(), ratio);
    if (target.limit > 0) {
      // A missed limit only changes this text; the exit status stays 0.
      std::printf("  (limit %.2f: %s)", target.limit, ratio <= target.limit ? "met" : "MISSED");
    }
    std::printf("\n");
  }
  std::fflush(stdout);
}

}  // namespace

int RunWithRatios(int argc, char** argv, std::span<const RatioTarget> targets) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RateKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter, targets);
  benchmark::Shutdown();
  return 0;
}
