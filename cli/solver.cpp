#include "cli/solver.h"

#include <array>
#include <optional>

#include "geometry/distance_search.h"
#include "geometry/intersect_area.h"
#include "geometry/radius_search.h"
#include "numeric/arith_fault.h"
#include "numeric/general_format.h"
#include "numeric/number_text.h"
#include "numeric/result_text.h"

namespace {

constexpr char kSeparator = '.';  // the command line always uses the period

// A host without a window: fixed settings, nothing drawn, no events.
class HeadlessHost final : public SearchHost {
 public:
  HeadlessHost(Extended resolution, int decimals) : resolution_(resolution), decimals_(decimals) {}
  Extended Resolution() const override { return resolution_; }
  int Decimals() const override { return decimals_; }
  bool Animate() const override { return false; }

 private:
  Extended resolution_;
  int decimals_;
};

std::string StatsLine(const SearchCounts& counts) {
  return "passes: " + std::to_string(counts.passes) + " accepted: " + std::to_string(counts.accepted) +
         "\n";
}

Answer Usage(std::string message) { return Answer{kExitUsage, "", "lenscalc-cli: " + message + "\n"}; }

Answer SolveArea(const std::array<Extended, 3>& v, int decimals) {
  return Answer{kExitOk, ResultText(IntersectArea(v[0], v[1], v[2]), decimals, kSeparator), ""};
}

Answer SolveDistance(const std::array<Extended, 3>& v, HeadlessHost& host, bool stats) {
  const DistanceResult result = SearchDistance(v[0], v[1], v[2], host);
  Answer answer;
  if (result.outcome == DistanceOutcome::kNoSolution) {
    answer.status = kExitNoSolution;
    answer.err = "No solution found\n";
  } else {
    answer.out = ResultText(result.distance, host.Decimals(), kSeparator);
  }
  if (stats) answer.err += StatsLine(result.counts);
  return answer;
}

Answer SolveRadiusProblem(const std::array<Extended, 3>& v, HeadlessHost& host, bool stats) {
  const Extended k = v[0], d = v[1], area = v[2];
  const RadiusResult result = SolveRadius(false, k, d, area, host);
  Answer answer;
  switch (result.outcome) {
    case RadiusOutcome::kFound:
      answer.out = ResultText(result.radius, host.Decimals(), kSeparator);
      break;
    case RadiusOutcome::kNoSolution:
      answer.status = kExitNoSolution;
      answer.err = "No solution\nknown: " + GeneralFormat(k, kSeparator) + "\n";
      break;
    case RadiusOutcome::kNoRadius:
    case RadiusOutcome::kStopped:
      answer.status = kExitNoRadius;
      answer.out = "???";
      break;
  }
  if (stats) answer.err += StatsLine(result.counts);
  return answer;
}

}  // namespace

const CommandInfo* FindCommand(std::string_view name) {
  for (const CommandInfo& info : kCommands) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

Answer Solve(const Problem& problem) {
  const CommandInfo* info = FindCommand(problem.command);
  if (info == nullptr) return Usage("unknown command '" + problem.command + "'");
  if (problem.values.size() != 3) {
    return Usage(problem.command + " takes three values: " + std::string(info->values[0]) + " " +
                 std::string(info->values[1]) + " " + std::string(info->values[2]));
  }

  int decimals = 0;
  for (std::size_t i = 0; i < std::size(kResolutionItems); ++i) {
    if (problem.resolution == kResolutionItems[i]) decimals = static_cast<int>(i) + 1;
  }
  if (decimals == 0) {
    return Usage("resolution '" + problem.resolution + "' is not one of 0.1, 0.01, 0.001, 0.0001");
  }
  const Extended resolution = *ReadNumberText(problem.resolution, kSeparator);

  std::array<Extended, 3> v{};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& text = problem.values[i];
    if (!IsValidNumber(text, kSeparator)) {
      return Usage(std::string(info->values[i]) + " '" + text + "' is not a number");
    }
    v[i] = *ReadNumberText(text, kSeparator);
  }

  HeadlessHost host(resolution, decimals);
  try {
    if (info->name == "area") return SolveArea(v, decimals);
    if (info->name == "distance") return SolveDistance(v, host, problem.stats);
    return SolveRadiusProblem(v, host, problem.stats);
  } catch (const ArithFault& fault) {
    return Answer{kExitFault, "", std::string(fault.what()) + ".\n"};
  }
}
