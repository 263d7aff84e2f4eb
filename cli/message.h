// How lenscalc-cli speaks on standard error: one style for every command.
// A message is one sentence without the program's name; the name is added
// here, once, when the message is shown. An answer's own words ("No
// solution found", "Floating point overflow.") are shown as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kProgramName = "lenscalc-cli";

struct Message {
  // True for the program's own complaints and notes, shown after its name;
  // false for an answer's words, shown bare.
  bool from_program = true;
  std::string text;  // one line, no newline
};

// The messages as a single run shows them, one a line:
//   {{true, "R1 'x' is not a number"}} -> "lenscalc-cli: R1 'x' is not a number\n"
//   {{false, "No solution found"}}     -> "No solution found\n"
std::string MessageLines(const std::vector<Message>& messages);

// The same messages on one line of a batch's answers, after "line N: " when
// `numbered` (the line was not a problem), joined with "; ":
//   {{false, "No solution"}, {false, "known: 1"}} -> "No solution; known: 1"
void AppendBatchMessages(const std::vector<Message>& messages, long number, bool numbered,
                         std::string& out);

// "lenscalc-cli: TEXT\n" on standard error; a failed write is ignored (there
// is nowhere left to say it).
void Complain(std::string_view text) noexcept;

// "'TEXT'" with TEXT as its Excerpt (cli/excerpt.h): what a message shows of
// a word the user typed.
std::string Quoted(std::string_view word);
