// Reading a problem from words: the command line's arguments after the
// program's name, or one line of a batch split at spaces.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/solver.h"

enum class ParseResult {
  kProblem,    // problem holds a command and its values
  kHelp,       // --help was asked for
  kHelpTopic,  // "help TOPIC" or "help": problem.values holds the topic, if any
  kVersion,    // --version was asked for
  kBatch,      // --batch was asked for; problem holds the defaults for its lines
  kError,      // error holds a one-line message
};

// The settings only the command line has, not a batch line.
struct CommandLineOptions {
  std::string svg_file;  // --svg FILE: "" for none, "-" for standard output
  int jobs = 0;          // --jobs N: the threads of a --batch, 0 for one per processor
};

// The most threads --jobs accepts.
inline constexpr int kMaxJobs = 1024;

// Options come before the command: --resolution R (one of the resolution
// items), --stats, --exact, --digits N (1 to 21, with --exact), --hex,
// --tolerance REL (0 to 1), --max-steps N, and on the command line only, --svg FILE, --batch,
// --jobs N (with --batch), --help and --version. "--" ends the options.
// Words after the command are its values, so "-1" is a value, not an option;
// a word there that starts with "--" is refused as an option out of place.
//   {"--resolution", "0.1", "area", "2", "1", "2.5"} -> kProblem
//   {"--colour"} -> kError "unknown option '--colour' (see --help)"
//   {"area", "2", "1", "2.5", "--exact"} -> kError "options come before the
//       command: put '--exact' before 'area'"
//   {"help", "exact"} -> kHelpTopic with values {"exact"}
// Every word a message repeats is shown as its Excerpt.
// `problem` keeps the settings it came with unless a word changes them, so
// a batch line starts from the command line's defaults. `options` is given
// for the command line and null for a batch line; a picture belongs to one
// problem, so --svg with --batch is kError.
ParseResult ParseWords(std::span<const std::string_view> words, bool command_line, Problem& problem,
                       std::string& error, CommandLineOptions* options = nullptr);
