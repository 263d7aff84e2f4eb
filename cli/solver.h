// The headless solver: one problem in, the lines and exit status the
// command line shows for it out. The window's reading and writing rules
// apply: arguments are number text with the period, results are result text.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/extended.h"

// Exit statuses of lenscalc-cli.
enum ExitStatus : int {
  kExitOk = 0,
  kExitNoSolution = 1,  // "No solution found" / "No solution"
  kExitUsage = 2,       // a malformed command or an argument that is not a number
  kExitFault = 3,       // an arithmetic fault
  kExitNoRadius = 4,    // the radius search ended without an answer ("???")
  kExitGaveUp = 5,      // a step search gave up after --max-steps passes
};

// About five minutes of searching on a current machine.
inline constexpr long long kDefaultMaxSteps = 1LL << 30;

struct Problem {
  std::string command;              // "area", "distance", "radius1" or "radius2"
  std::vector<std::string> values;  // the three known values, as typed
  std::string resolution = "0.001";
  bool stats = false;
  bool exact = false;  // --exact: the unknown to the last bit (cli/exact_solver.h)
  // --digits N: significant digits of an exact answer, 1 to 21; 0 writes the
  // shortest text that reads back to the answer.
  int digits = 0;
  bool hex = false;  // --hex: exact answers in the C99 hexadecimal form
  // --max-steps N: a step search gives up after about this many passes.
  long long max_steps = kDefaultMaxSteps;
};

struct Answer {
  int status = kExitOk;
  std::string out;  // the line for standard output, without its newline, or empty
  std::string err;  // lines for standard error, each ending in a newline
};

// The resolution items in order; an item's index plus one is its number of decimals.
inline constexpr std::string_view kResolutionItems[] = {"0.1", "0.01", "0.001", "0.0001"};

// The places of a resolution item, its index plus one, or 0 for any other text.
//   ResolutionDecimals("0.001") -> 3;  ResolutionDecimals("0.5") -> 0
int ResolutionDecimals(std::string_view resolution) noexcept;

// The three values as the command line reads them, each once: number text
// with the period whose value is not kNotANumber. Returns 3 when all three
// were read, else the index of the first that is not a number.
//   ReadValues({"2", "1", "2.5"}, v) -> 3;  ReadValues({"2", "x", "2.5"}, v) -> 1
// `texts` holds at least three strings or string views.
std::size_t ReadValue(std::string_view text, Extended& value) noexcept;  // 1 read, 0 not
template <class Texts>
std::size_t ReadValues(const Texts& texts, std::array<Extended, 3>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (ReadValue(texts[i], values[i]) == 0) return i;
  }
  return values.size();
}

Answer Solve(const Problem& problem);

// The window's picture of a solved problem: SetScale(scale_r1, scale_r2),
// then DrawCircles(r1, r2, d); circle 1 is radius 1, on the left.
//   area R1 R2 D, distance R1 R2 A -> SetScale(R1, R2), DrawCircles(R1, R2, d)
//   radius1 R2 D A -> SetScale(r, R2), DrawCircles(r, R2, D)
//   radius2 R1 D A -> SetScale(r, R1), DrawCircles(R1, r, D)
// with d and r the values found, unrounded.
struct PictureCall {
  Extended scale_r1 = 0;
  Extended scale_r2 = 0;
  Extended r1 = 0;
  Extended r2 = 0;
  Extended d = 0;
};

// Solve, and when the problem was solved (status 0) the picture call for its
// result in `picture`, else an empty `picture`.
Answer Solve(const Problem& problem, std::optional<PictureCall>& picture);

// The commands and the names of their three values, for messages and help.
struct CommandInfo {
  std::string_view name;
  std::string_view values[3];
};
inline constexpr CommandInfo kCommands[] = {
    {"area", {"R1", "R2", "D"}},
    {"distance", {"R1", "R2", "A"}},
    {"radius1", {"R2", "D", "A"}},
    {"radius2", {"R1", "D", "A"}},
};
const CommandInfo* FindCommand(std::string_view name);
