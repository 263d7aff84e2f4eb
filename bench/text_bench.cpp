// Reading number text and writing result text, beside the C library's own
// conversions of the same values (strtold and "%6.*Lf") for scale; exact
// mode's reading beside strtold and its round-trip text beside the standard
// library's shortest conversion alone. Items are conversions.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ratio_report.h"
#include "numeric/exact_number.h"
#include "numeric/extended.h"
#include "numeric/number_text.h"
#include "numeric/result_text.h"
#include "numeric/round_trip_text.h"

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

// Exact mode's numbers: what a script writes (the shortest text of a
// double, 15 to 17 digits), short decimals, and the extremes of the
// reading (an exponent, a long decimal that the C library reads).
const std::vector<std::string>& ExactTexts() {
  static const std::vector<std::string> texts = {
      "5.485588948200781",
      "1.3515235098094662",
      "2.9676588358482503",
      "51.98538006036638",
      "0.876016091487257",
      "11.933645849903723",
      "0.8279808568831787",
      "2.5",
      "1",
      "0.522",
      "1E-5",
      "-2.5E20",
      "3.1415926535897932",
      "56.418958354775629",
      "1.2e-300",
      "3.14159265358979323846264",
  };
  return texts;
}

void BM_ReadExactNumber(benchmark::State& state) {
  const std::vector<std::string>& texts = ExactTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(ReadExactNumber(text));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_ReadExactNumber)->UseRealTime();

void BM_CLibraryStrtoldExact(benchmark::State& state) {
  const std::vector<std::string>& texts = ExactTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_CLibraryStrtoldExact)->UseRealTime();

// Exact answers: extended reals with all 64 bits of significand in use, of
// the sizes a lens problem has, and a few whole and tiny ones.
const std::vector<Extended>& ExactValues() {
  static const std::vector<Extended> values = [] {
    std::vector<Extended> v;
    std::uint64_t bits = 0x9e3779b97f4a7c15;
    for (int i = 0; i < 60; ++i) {
      bits = bits * 6364136223846793005 + 1442695040888963407;
      v.push_back(static_cast<Extended>(bits) / 0x1p64L * static_cast<Extended>(1 + i % 50));
    }
    v.insert(v.end(), {3, 1e-7L, 12345678901234567890.0L, -0.75L});
    return v;
  }();
  return values;
}

void BM_RoundTripText(benchmark::State& state) {
  const std::vector<Extended>& values = ExactValues();
  for (auto _ : state) {
    for (const Extended value : values) benchmark::DoNotOptimize(RoundTripText(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_RoundTripText)->UseRealTime();

// The standard library's shortest conversion alone, without a format.
void BM_StandardShortest(benchmark::State& state) {
  const std::vector<Extended>& values = ExactValues();
  char text[64];
  for (auto _ : state) {
    for (const Extended value : values) {
      benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, value));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_StandardShortest)->UseRealTime();

constexpr RatioTarget kTargets[] = {
    {"ReadNumberText / strtold", "BM_ReadNumberText/real_time", "BM_CLibraryStrtold/real_time", 0},
    {"ResultText / snprintf %6.*Lf into a string", "BM_ResultText/real_time",
     "BM_CLibrarySnprintf/real_time", 0},
    {"ReadExactNumber / strtold", "BM_ReadExactNumber/real_time",
     "BM_CLibraryStrtoldExact/real_time", 0},
    {"RoundTripText / the standard shortest conversion", "BM_RoundTripText/real_time",
     "BM_StandardShortest/real_time", 0},
};

}  // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv, kTargets); }
