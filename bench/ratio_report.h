// Every figure of the benchmarks is a ratio to a reference loop measured in
// the same run. This runs the benchmarks chosen on the command line (the
// usual --benchmark_* flags apply), prints them as the console reporter
// does, and then prints one line per ratio: the time per item of the
// measured benchmark over that of its reference, and whether it meets its
// limit.
//
//   constexpr RatioTarget kTargets[] = {
//       {"search at 0.001 / bare loop", "search/2", "bare/2", 1.10}};
//   int main(int argc, char** argv) { return RunWithRatios(argc, argv, kTargets); }
//
// prints, after the table of benchmarks,
//   search at 0.001 / bare loop    1.04  (limit 1.10: met)
//
// Time per item is real time over the benchmark's items (its
// items_per_second counter); with --benchmark_repetitions the median is
// used. A ratio whose benchmarks were filtered out or failed reads "not
// run". A limit of 0 marks a ratio printed for information only.
#pragma once

#include <span>
#include <string_view>

struct RatioTarget {
  std::string_view label;
  std::string_view measured;   // benchmark name, as printed
  std::string_view reference;  // benchmark name, as printed
  double limit = 0;            // the highest ratio that meets the target; 0 for none
};

// Returns 0, or 1 when the command line was not understood.
int RunWithRatios(int argc, char** argv, std::span<const RatioTarget> targets);
