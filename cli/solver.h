// The headless solver: one problem in, the lines and exit status the
// command line shows for it out. The window's reading and writing rules
// apply: arguments are number text with the period, results are result text;
// exact mode (--exact) reads and writes in its own way (cli/exact_solver.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/message.h"
#include "command/command_values.h"
#include "command/picture_call.h"
#include "command/resolution_items.h"
#include "numeric/extended.h"

// Exit statuses of lenscalc-cli; a run that a signal stopped exits 128 + the
// signal's number.
enum ExitStatus : int {
  kExitOk = 0,
  kExitNoSolution = 1,  // "No solution found" / "No solution"
  kExitUsage = 2,       // a malformed command or an argument that is not a number
  kExitFault = 3,       // an arithmetic fault
  kExitNoRadius = 4,    // the radius search ended without an answer ("???")
  kExitGaveUp = 5,      // a step search gave up after --max-steps passes, or would need more
  kExitIo = 6,          // reading the problems or writing an answer or a picture failed
};

// The passes a step search may take: 2^28 = 268 435 456, about a minute at
// the fastest pass rate measured (Release, one core of a 15-core x86-64:
// 4.3 million passes a second for the radius search, 3.8 million for the
// distance search on the window's defaults; searches on the exact area, of
// huge circles or large areas, 1.3 to 2 million). A search that provably needs more
// is refused before it starts (geometry/search_budget.h), so a refused search
// is one that would have taken over a minute; one that cannot be told
// beforehand (no exact answer, or one the proof cannot reach) gives up after
// these passes, in one to four minutes.
inline constexpr long long kDefaultMaxSteps = 1LL << 28;
// The largest --max-steps: far beyond any run, and no pass count overflows.
inline constexpr long long kMaxMaxSteps = 1LL << 62;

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
  // --tolerance REL: exact mode takes an area above the most the circles can
  // share, by at most REL of it, as that most (0: no tolerance).
  Extended tolerance = 0;
  // --max-steps N: a step search gives up after exactly this many passes,
  // and one that certainly needs more is refused at once.
  long long max_steps = kDefaultMaxSteps;
};

struct Answer {
  Answer() = default;
  Answer(int status_, std::string out_, std::vector<Message> messages_, std::string stats_ = {})
      : status(status_),
        out(std::move(out_)),
        messages(std::move(messages_)),
        stats(std::move(stats_)) {}

  int status = kExitOk;
  std::string out;                // the line for standard output, without its newline, or empty
  std::vector<Message> messages;  // the lines for standard error (cli/message.h)
  // With --stats, a step search's "passes: P accepted: A" (no newline), on
  // solved and failed problems alike; else empty.
  std::string stats;
};

// The resolution items and ResolutionDecimals are in command/resolution_items.h;
// ReadValue and ReadValues, the command line's reading of the three values,
// in command/command_values.h.

// The message for a value ReadValue refused: "R1 'x' is not a number" for
// text that is not number text, "R1 '1E5000' is out of range" for number
// text past the extended range or equal to the not-a-number marker 2^63 - 1.
// The text is shown as its Excerpt.
std::string ValueError(std::string_view name, std::string_view text);

Answer Solve(const Problem& problem);

// The picture of a solved problem is a PictureCall (command/picture_call.h):
// SetScale(scale_r1, scale_r2), then DrawCircles(r1, r2, d), with circle 1
// radius 1 on the left.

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
