#include "cli/exact_solver.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "cli/excerpt.h"
#include "command/messages.h"
#include "geometry/exact_area.h"
#include "geometry/exact_solve.h"
#include "numeric/arith_fault.h"
#include "numeric/exact_number.h"
#include "numeric/round_trip_text.h"

namespace {

// How an answer is written: Problem::digits and Problem::hex.
struct Writing {
  int digits = 0;  // 0: the shortest text that reads back
  bool hex = false;
};

std::string Text(Extended value, Writing writing) {
  if (writing.hex) return HexText(value);
  return writing.digits == 0 ? RoundTripText(value) : DigitsText(value, writing.digits);
}

void AppendText(Extended value, Writing writing, std::string& out) {
  if (writing.hex || writing.digits != 0) {
    out += Text(value, writing);
  } else {
    AppendRoundTripText(value, out);
  }
}

// Whether a number's text has a digit other than 0 before its exponent: such
// a number is not 0, even where it reads as 0 below the extended range.
bool WritesNonzero(std::string_view text) {
  const bool hex = text.find_first_of("xX") != std::string_view::npos;
  for (std::size_t i = hex ? text.find_first_of("xX") + 1 : 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == (hex ? 'p' : 'e') || c == (hex ? 'P' : 'E')) break;
    if (c != '0' && c != '.' && c != '+' && c != '-') return true;
  }
  return false;
}

enum class ValueReading { kRead, kNotANumber, kOutsideTheRange };

// Reads a value to the nearest extended real.
ValueReading ReadExactValue(std::string_view text, Extended& value) {
  const std::optional<Extended> read = ReadExactNumber(text);
  if (!read) return ValueReading::kNotANumber;
  if (std::isinf(*read) || (*read == 0 && WritesNonzero(text))) {
    return ValueReading::kOutsideTheRange;
  }
  value = *read;
  return ValueReading::kRead;
}

// Reads the three values to the nearest extended reals; the usage message
// for the first that is not a number or lies outside the extended range.
std::optional<Answer> ReadExactValues(const CommandInfo& command, const Problem& problem,
                                      std::array<Extended, 3>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string& text = problem.values[i];
    const ValueReading reading = ReadExactValue(text, values[i]);
    if (reading == ValueReading::kRead) continue;
    return Answer{
        kExitUsage,
        "",
        {{true, std::string(command.values[i]) + " '" + Excerpt(text) +
                    (reading == ValueReading::kNotANumber ? "' is not a number"
                                                          : "' lies outside the extended range")}}};
  }
  return std::nullopt;
}

// "0 to 1", or "3 or more" for an interval without an upper end.
std::string IntervalText(const ExactSolution& s, Writing writing) {
  if (std::isinf(s.upper)) return Text(s.value, writing) + " or more";
  return Text(s.value, writing) + " to " + Text(s.upper, writing);
}

// How far an area lies above the most the circles can share, relative to it.
Extended Excess(Extended area, const ExactSolution& s) { return (area - s.most) / s.most; }

// "by 1.3E-16 of it (the most the circles can share: 3399.0000000000002)".
std::string ExcessText(Extended area, const ExactSolution& s, Writing writing) {
  if (s.most == 0) return "(the most the circles can share lies below the extended range)";
  const Extended excess = Excess(area, s);
  const std::string by = std::isinf(excess)
                             ? "more than " + RoundTripText(std::numeric_limits<Extended>::max())
                             : DigitsText(excess, 2);
  return "by " + by + " of it (the most the circles can share: " + Text(s.most, writing) + ")";
}

// The answer for a solver's result for the area `area`; `no_solution` is the
// step command's message.
Answer FromSolution(const ExactSolution& s, Extended area, Writing writing,
                    const char* no_solution) {
  switch (s.outcome) {
    case ExactOutcome::kFound:
      return Answer{kExitOk, Text(s.value, writing), {}};
    case ExactOutcome::kInterval:
      return Answer{kExitOk, IntervalText(s, writing), {}};
    case ExactOutcome::kNoSolution: {
      std::string message = no_solution;
      message += ": ";
      message += s.reason;
      if (s.above_most) {
        message += ' ';
        message += ExcessText(area, s, writing);
      }
      return Answer{kExitNoSolution, "", {{false, std::move(message)}}};
    }
    case ExactOutcome::kInvalid:
      break;
  }
  return Answer{kExitUsage, "", {{true, s.reason}}};
}

// The value a picture shows: the answer, or for a range the end at which
// the circles touch (the upper end of "0 to 1", the lower of "3 or more").
std::optional<Extended> DrawnValue(const ExactSolution& s) {
  if (s.outcome == ExactOutcome::kFound) return s.value;
  if (s.outcome == ExactOutcome::kInterval) return std::isinf(s.upper) ? s.value : s.upper;
  return std::nullopt;
}

// Whether the area of the circles r1, r2 at distance d lies below the
// extended range: it rounded to 0 where the circles do overlap.
bool AreaBelowTheRange(Extended area, Extended r1, Extended r2, Extended d) {
  return area == 0 && ExactGaps(r1, r2, d).outer > 0;
}

Answer SolveArea(const std::array<Extended, 3>& v, Writing writing,
                 std::optional<PictureCall>& picture) {
  const Extended r1 = v[0], r2 = v[1], d = v[2];
  if (!(r1 > 0 && r2 > 0)) return Answer{kExitUsage, "", {{true, "the radii must be positive"}}};
  if (!(d >= 0)) return Answer{kExitUsage, "", {{true, "the distance must not be negative"}}};
  const Extended area = ExactIntersectArea(r1, r2, d);
  if (AreaBelowTheRange(area, r1, r2, d)) {
    return Answer{kExitFault,
                  "",
                  {{true, "the area lies below the extended range (under half of " +
                              RoundTripText(std::numeric_limits<Extended>::denorm_min()) + ")"}}};
  }
  picture = LensPictureCall(r1, r2, d);
  return Answer{kExitOk, Text(area, writing), {}};
}

// An answer past the extended range: which quantity and where the range ends.
Answer PastTheRange(std::string_view command) {
  const std::string quantity = command == "area"       ? "area"
                               : command == "distance" ? "distance"
                                                       : "radius";
  return Answer{kExitFault,
                "",
                {{true, "the " + quantity + " lies past the extended range (above " +
                            RoundTripText(std::numeric_limits<Extended>::max()) + ")"}}};
}

}  // namespace

Answer SolveExact(const CommandInfo& info, const Problem& problem,
                  std::optional<PictureCall>& picture) {
  picture.reset();
  std::array<Extended, 3> v{};
  if (std::optional<Answer> refused = ReadExactValues(info, problem, v)) return *refused;
  const Writing writing{problem.digits, problem.hex};
  const std::string_view command = info.name;
  try {
    if (command == "area") return SolveArea(v, writing, picture);
    const bool distance = command == "distance";
    const auto solve = [&](Extended area) {
      return distance ? ExactDistance(v[0], v[1], area) : ExactRadius(v[0], v[1], area);
    };
    const Extended area = v[2];
    ExactSolution s = solve(area);
    std::string note;
    if (s.outcome == ExactOutcome::kNoSolution && s.most > 0 &&
        Excess(area, s) <= problem.tolerance) {
      note = s.reason;
      note += ' ';
      note += ExcessText(area, s, writing);
      note += ", within --tolerance: solved for that most instead";
      s = solve(s.most);
    }
    if (const std::optional<Extended> drawn = DrawnValue(s)) {
      picture = distance ? LensPictureCall(v[0], v[1], *drawn)
                         : RadiusPictureCall(command == "radius1", *drawn, v[0], v[1]);
    }
    Answer answer =
        FromSolution(s, area, writing, distance ? kNoDistanceMessage : kNoRadiusMessage);
    if (!note.empty()) answer.messages.insert(answer.messages.begin(), Message{true, note});
    return answer;
  } catch (const ArithFault& fault) {
    picture.reset();
    if (fault.kind() == FaultKind::kOverflow) return PastTheRange(command);
    return Answer{kExitFault, "", {{false, std::string(fault.what()) + "."}}};
  }
}

bool AppendExactAnswer(const CommandInfo& info, std::span<const std::string_view> values,
                       const Problem& problem, std::string& out) {
  std::array<Extended, 3> v{};
  if (values.size() != v.size()) return false;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (ReadExactValue(values[i], v[i]) != ValueReading::kRead) return false;
  }
  const std::string_view command = info.name;
  Extended answer = 0;
  try {
    if (command == "area") {
      if (!(v[0] > 0 && v[1] > 0 && v[2] >= 0)) return false;
      answer = ExactIntersectArea(v[0], v[1], v[2]);
      if (AreaBelowTheRange(answer, v[0], v[1], v[2])) return false;
    } else {
      const ExactSolution s =
          command == "distance" ? ExactDistance(v[0], v[1], v[2]) : ExactRadius(v[0], v[1], v[2]);
      if (s.outcome != ExactOutcome::kFound) return false;
      answer = s.value;
    }
  } catch (const ArithFault&) {
    return false;
  }
  AppendText(answer, Writing{problem.digits, problem.hex}, out);
  return true;
}
