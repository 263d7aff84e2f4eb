#include "cli/exact_solver.h"

#include <cmath>
#include <string>

#include "geometry/exact_area.h"
#include "geometry/exact_solve.h"
#include "numeric/arith_fault.h"
#include "numeric/significant_text.h"

namespace {

constexpr char kSeparator = '.';  // the command line always uses the period

std::string Text(Extended value, int digits) { return SignificantText(value, digits, kSeparator); }

// "0 to 1", or "3 or more" for an interval without an upper end.
std::string IntervalText(const ExactSolution& s, int digits) {
  if (std::isinf(s.upper)) return Text(s.value, digits) + " or more";
  return Text(s.value, digits) + " to " + Text(s.upper, digits);
}

// The answer for a solver's result; `no_solution` is the step command's message.
Answer FromSolution(const ExactSolution& s, int digits, const char* no_solution) {
  switch (s.outcome) {
    case ExactOutcome::kFound:
      return Answer{kExitOk, Text(s.value, digits), ""};
    case ExactOutcome::kInterval:
      return Answer{kExitOk, IntervalText(s, digits), ""};
    case ExactOutcome::kNoSolution:
      return Answer{kExitNoSolution, "", std::string(no_solution) + ": " + s.reason + "\n"};
    case ExactOutcome::kInvalid:
      break;
  }
  return Answer{kExitUsage, "", std::string("lenscalc-cli: ") + s.reason + "\n"};
}

Answer SolveArea(const std::array<Extended, 3>& v, int digits,
                 std::optional<PictureCall>& picture) {
  const Extended r1 = v[0], r2 = v[1], d = v[2];
  if (!(r1 > 0 && r2 > 0))
    return Answer{kExitUsage, "", "lenscalc-cli: the radii must be positive\n"};
  if (!(d >= 0)) return Answer{kExitUsage, "", "lenscalc-cli: the distance must not be negative\n"};
  picture = PictureCall{r1, r2, r1, r2, d};
  return Answer{kExitOk, Text(ExactIntersectArea(r1, r2, d), digits), ""};
}

}  // namespace

Answer SolveExact(std::string_view command, const std::array<Extended, 3>& v, int digits,
                  std::optional<PictureCall>& picture) {
  picture.reset();
  try {
    if (command == "area") return SolveArea(v, digits, picture);
    if (command == "distance") {
      const ExactSolution s = ExactDistance(v[0], v[1], v[2]);
      if (s.outcome == ExactOutcome::kFound) picture = PictureCall{v[0], v[1], v[0], v[1], s.value};
      return FromSolution(s, digits, "No solution found");
    }
    const Extended known = v[0], d = v[1];
    const ExactSolution s = ExactRadius(known, d, v[2]);
    if (s.outcome == ExactOutcome::kFound) {
      picture = command == "radius1" ? PictureCall{s.value, known, s.value, known, d}
                                     : PictureCall{s.value, known, known, s.value, d};
    }
    return FromSolution(s, digits, "No solution");
  } catch (const ArithFault& fault) {
    picture.reset();
    return Answer{kExitFault, "", std::string(fault.what()) + ".\n"};
  }
}
