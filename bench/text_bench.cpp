// Reading number text and writing result text, beside the C library's own
// conversions of the same values (strtold and "%6.*Lf") for scale. Items are
// conversions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ratio_report.h"
#include "numeric/extended.h"
#include "numeric/number_text.h"
#include "numeric/result_text.h"

namespace {

// Texts as users type them: the window's defaults, results written back,
// exponents, long digit strings and padding.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = {
      "2.0",
      "1.0",
      ".522",
      "2.5",
      "0.001",
      " 2.500",
      "1.2283697",
      "12.566",
      "-1",
      "1E-5",
      "2.5E20",
      "9223372036854775806",
      "0.52241930206",
      "3.14159265358979324",
      "  42  ",
      "1e4000",
  };
  return texts;
}

// Values written as results: lens areas, distances, tiny and huge values
// and values that round up in the last place.
const std::vector<Extended>& Values() {
  static const std::vector<Extended> values = {
      0.52241930206L,    2.5L,  2.5003L,    1.2283697L,   0.0625L, -0.0004L, 1234.5678L, 0.9995L,
      3.14159265358979L, 1e-7L, 7.0685834L, 123456789.0L, 0.125L,  1e18L,    12.566L,    0.999L,
  };
  return values;
}

constexpr int kDecimalsPerValue = 4;  // each value is written with 1 to 4 decimals

void BM_ReadNumberText(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(ReadNumberText(text, '.'));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_ReadNumberText)->UseRealTime();

void BM_CLibraryStrtold(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_CLibraryStrtold)->UseRealTime();

void BM_ResultText(benchmark::State& state) {
  const std::vector<Extended>& values = Values();
  for (auto _ : state) {
    for (Extended value : values) {
      for (int decimals = 1; decimals <= kDecimalsPerValue; ++decimals) {
        benchmark::DoNotOptimize(ResultText(value, decimals, '.'));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(values.size() * kDecimalsPerValue));
}
BENCHMARK(BM_ResultText)->UseRealTime();

void BM_CLibrarySnprintf(benchmark::State& state) {
  const std::vector<Extended>& values = Values();
  char text[64];
  for (auto _ : state) {
    for (Extended value : values) {
      for (int decimals = 1; decimals <= kDecimalsPerValue; ++decimals) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%6.*Lf", decimals, value));
        benchmark::DoNotOptimize(std::string(text));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(values.size() * kDecimalsPerValue));
}
BENCHMARK(BM_CLibrarySnprintf)->UseRealTime();

constexpr RatioTarget kTargets[] = {
    {"ReadNumberText / strtold", "BM_ReadNumberText/real_time", "BM_CLibraryStrtold/real_time", 0},
    {"ResultText / snprintf %6.*Lf into a string", "BM_ResultText/real_time",
     "BM_CLibrarySnprintf/real_time", 0},
};

}  // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv, kTargets); }
