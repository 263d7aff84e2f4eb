// Reading a problem from words: the command line's arguments after the
// program's name, or one line of a batch split at spaces.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/solver.h"

enum class ParseResult {
  kProblem,  // problem holds a command and its values
  kHelp,     // --help was asked for
  kVersion,  // --version was asked for
  kBatch,    // --batch was asked for; problem holds the defaults for its lines
  kError,    // error holds a one-line message
};

// Options come before the command: --resolution R, --stats, --exact,
// --digits N (1 to 21), --hex, --tolerance REL (0 to 1), and on the command
// line only, --batch, --help and
// --version. Words after the command
// are its values, so "-1" is a value, not an option.
//   {"--resolution", "0.1", "area", "2", "1", "2.5"} -> kProblem
//   {"--colour"} -> kError "unknown option '--colour' (see --help)"
// `problem` keeps the settings it came with unless a word changes them, so
// a batch line starts from the command line's defaults.
// With `svg_file` given, "--svg FILE" is an option too and FILE is stored
// there: {"--svg", "lens.svg", "area", "2", "1", "2.5"} -> kProblem. A
// picture belongs to one problem, so --svg with --batch is kError.
ParseResult ParseWords(std::span<const std::string_view> words, bool command_line, Problem& problem,
                       std::string& error, std::string* svg_file = nullptr);
