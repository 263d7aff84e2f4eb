// The headless solver: one problem in, the lines and exit status the
// command line shows for it out. The window's reading and writing rules
// apply: arguments are number text with the period, results are result text.
#pragma once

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
};

struct Problem {
  std::string command;              // "area", "distance", "radius1" or "radius2"
  std::vector<std::string> values;  // the three known values, as typed
  std::string resolution = "0.001";
  bool stats = false;
};

struct Answer {
  int status = kExitOk;
  std::string out;  // the line for standard output, without its newline, or empty
  std::string err;  // lines for standard error, each ending in a newline
};

// The resolution items in order; an item's index plus one is its number of decimals.
inline constexpr std::string_view kResolutionItems[] = {"0.1", "0.01", "0.001", "0.0001"};

Answer Solve(const Problem& problem);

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
