/*
 * Solves one Problem by passing it through a fixed chain of checks, then through a direct area
 * calculation, a step search or the exact solver. Solve looks up the command, checks the number of
 * values and the resolution, and only then reads the values, so each later step can rely on the
 * earlier ones. The distance and radius paths first ask whether the search would overrun its step
 * limit, and run it only if no such count comes back. Outcomes, refusals and arithmetic faults all
 * become an Answer, while the picture call travels separately through a reference.
 */
#include "cli/solver.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "cli/exact_solver.h"
#include "cli/excerpt.h"
#include "cli/stop_signal.h"
#include "command/messages.h"
#include "geometry/distance_search.h"
#include "geometry/fixed_host.h"
#include "geometry/intersect_area.h"
#include "geometry/radius_search.h"
#include "geometry/search_budget.h"
#include "numeric/arith_fault.h"
#include "numeric/general_format.h"
#include "numeric/number_text.h"
#include "numeric/result_text.h"

namespace {

constexpr char kSeparator = kItemSeparator;  // the command line always uses the period

std::string StatsLine(const SearchCounts& counts) {
  return "passes: " + std::to_string(counts.passes) +
         " accepted: " + std::to_string(counts.accepted);
}

Answer Usage(std::string message) { return Answer{kExitUsage, "", {{true, std::move(message)}}}; }

Answer SolveArea(const std::array<Extended, 3>& v, int decimals,
                 std::optional<PictureCall>& picture) {
  Answer answer{kExitOk, ResultText(IntersectArea(v[0], v[1], v[2]), decimals, kSeparator), {}};
  picture = LensPictureCall(v[0], v[1], v[2]);
  return answer;
}

// A search stopped by its pass budget: no answer, and how to get one sooner.
Answer GaveUp(const SearchCounts& counts) {
  return Answer{kExitGaveUp,
                "",
                {{true, "gave up after " + std::to_string(counts.passes) +
                            (counts.passes == 1 ? " step" : " steps") +
                            " without an answer (a coarser --resolution takes fewer steps, "
                            "--max-steps allows more)"}}};
}

// A search its budget cannot see to an end, refused before it starts, with
// the steps it would take written as "2.0E10".
Answer TooManySteps(Extended steps, long long max_steps, bool stats) {
  // `steps` must be positive and finite, or the logarithm has no usable whole part. For
  // 20000000000 the logarithm is about 10.3, so the exponent is 10 and the mantissa 2.0.
  int exponent = static_cast<int>(std::floor(std::log10(steps)));
  Extended mantissa = steps / std::pow(10.0L, static_cast<Extended>(exponent));
  // The test rounds as the one-decimal print below will: 99600 gives 9.96 and exponent 4, 99.6
  // rounds to 100, and the text becomes 1.0E5 instead of 10.0E4.
  if (std::round(mantissa * 10) >= 100) {  // 9.96 shows as 1.0 of the next power
    mantissa /= 10;
    ++exponent;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1fE%d", static_cast<double>(mantissa), exponent);
  Answer answer{kExitGaveUp,
                "",
                {{true, "the search would take about " + std::string(text) +
                            " steps, more than --max-steps " + std::to_string(max_steps) +
                            ": --exact answers at once"}}};
  // The search never ran, so the line is built from fresh counts.
  if (stats) answer.stats = StatsLine(SearchCounts{});
  return answer;
}

Answer SolveDistance(const std::array<Extended, 3>& v, FixedSettingsHost& host, bool stats,
                     long long max_steps, std::optional<PictureCall>& picture) {
  // A value here means refusal. Without one the search runs, and can still end as kStopped.
  if (const std::optional<Extended> steps =
          DistanceSearchOverrun(v[0], v[1], v[2], host.Resolution(), max_steps)) {
    return TooManySteps(*steps, max_steps, stats);
  }
  const DistanceResult result = SearchDistance(v[0], v[1], v[2], host);
  Answer answer;
  if (result.outcome == DistanceOutcome::kStopped) {
    // This replaces the whole answer, so the stats have to be added after the branches.
    answer = GaveUp(result.counts);
  } else if (result.outcome == DistanceOutcome::kNoSolution) {
    answer.status = kExitNoSolution;
    answer.messages = {{false, kNoDistanceMessage}};
  } else {
    answer.out = ResultText(result.distance, host.Decimals(), kSeparator);
    picture = LensPictureCall(v[0], v[1], result.distance);
  }
  if (stats) answer.stats = StatsLine(result.counts);
  return answer;
}

// The found radius r is circle 1 for radius1 and circle 2 for radius2; the
// scale is fitted to (r, k) either way, as the window does.
Answer SolveRadiusProblem(const std::array<Extended, 3>& v, FixedSettingsHost& host, bool stats,
                          long long max_steps, bool radius_one,
                          std::optional<PictureCall>& picture) {
  // The order follows the radius rows of kCommands: the known radius, the distance, the area.
  const Extended k = v[0], d = v[1], area = v[2];
  if (const std::optional<Extended> steps =
          RadiusSearchOverrun(k, d, area, host.Resolution(), host.Decimals(), max_steps)) {
    return TooManySteps(*steps, max_steps, stats);
  }
  const RadiusResult result = SolveRadius(false, k, d, area, host);
  Answer answer;
  switch (result.outcome) {
    case RadiusOutcome::kFound:
      answer.out = ResultText(result.radius, host.Decimals(), kSeparator);
      picture = RadiusPictureCall(radius_one, result.radius, k, d);
      break;
    case RadiusOutcome::kNoSolution:
      answer.status = kExitNoSolution;
      answer.messages = {{false, kNoRadiusMessage},
                         {false, "known: " + GeneralFormat(k, kSeparator)}};
      break;
    case RadiusOutcome::kNoRadius:
      answer.status = kExitNoRadius;
      // Here a failing status comes with output text, so a filled `out` does not prove that the
      // problem was solved; `status` does.
      answer.out = kUnknownMarker;
      break;
    case RadiusOutcome::kStopped:
      answer = GaveUp(result.counts);
      break;
  }
  if (stats) answer.stats = StatsLine(result.counts);
  return answer;
}

}  // namespace

std::string ValueError(std::string_view name, std::string_view text) {
  return std::string(name) + " '" + Excerpt(text) + "' " +
         (LooksLikeNumberText(text, kSeparator) ? "is out of range" : "is not a number");
}

// The match is exact, and the pointer leads into the constant kCommands table, so it stays valid
// for the whole run. An unknown name gives null.
const CommandInfo* FindCommand(std::string_view name) {
  for (const CommandInfo& info : kCommands) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

Answer Solve(const Problem& problem) {
  std::optional<PictureCall> picture;
  return Solve(problem, picture);
}

Answer Solve(const Problem& problem, std::optional<PictureCall>& picture) {
  // Cleared before the first check, so that no early return leaves a picture from the caller's
  // previous problem.
  picture.reset();
  const CommandInfo* info = FindCommand(problem.command);
  if (info == nullptr)
    return Usage("unknown command '" + Excerpt(problem.command) + "' (see --help)");
  if (problem.values.size() != 3) {
    return Usage(problem.command + " takes three values: " + std::string(info->values[0]) + " " +
                 std::string(info->values[1]) + " " + std::string(info->values[2]));
  }

  const int decimals = ResolutionDecimals(problem.resolution);
  // Zero marks a resolution that is not in the list. Exact mode is entered below this test, so it
  // refuses such a resolution too.
  if (decimals == 0) {
    return Usage("resolution '" + Excerpt(problem.resolution) +
                 "' is not one of 0.1, 0.01, 0.001, 0.0001");
  }
  // Exact mode reads its values to the nearest extended real itself.
  if (problem.exact) return SolveExact(*info, problem, picture);
  // One to four decimals map to items 0 to 3, so 0.001 with its three decimals is item 2. The
  // dereference relies on zero having been refused above.
  const Extended resolution = *ItemStep(decimals - 1);

  std::array<Extended, 3> v{};
  // ReadValues returns the index of a refused value, or the array's size when all were read. For
  // "area 2 x 1" the index is 1, which picks the name R2 for the message.
  if (const std::size_t bad = ReadValues(problem.values, v); bad < v.size()) {
    return Usage(ValueError(info->values[bad], problem.values[bad]));
  }

  // The callback lets a stop signal end a search as well as the step limit. Both come back as
  // kExitGaveUp, so the batch code checks StopSignal itself to tell them apart.
  FixedSettingsHost host(resolution, decimals, problem.max_steps,
                         []() noexcept { return StopSignal() != 0; });
  try {
    if (info->name == "area") return SolveArea(v, decimals, picture);
    if (info->name == "distance") {
      return SolveDistance(v, host, problem.stats, problem.max_steps, picture);
    }
    // Only the two radius commands are left here; a new entry in kCommands without its own branch
    // above would be solved as radius2.
    return SolveRadiusProblem(v, host, problem.stats, problem.max_steps, info->name == "radius1",
                              picture);
  } catch (const ArithFault& fault) {
    // Keeps the rule that a picture comes only with status 0, wherever the fault was thrown.
    picture.reset();
    return Answer{kExitFault, "", {{false, std::string(fault.what()) + "."}}};
  }
}
