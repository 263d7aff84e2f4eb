// Batch solving: one problem a line from a stream, one line of answer for
// each, so a script can solve any number of problems in one process.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/solver.h"

// The longest line a batch reads, in bytes without its newline; a longer
// one is answered "line N: line too long" and skipped to its newline.
inline constexpr std::size_t kMaxLineBytes = 4096;

// The words of a batch line, split at spaces, tabs and carriage returns
// (a line from a Windows file ends in one): " area\t2 1 \r" -> area, 2, 1.
// The words point into `line`.
void SplitWords(std::string_view line, std::vector<std::string_view>& words);

struct BatchStreams {
  int in = 0;   // the problems
  int out = 1;  // the answers
  int err = 2;  // --stats lines
};

struct BatchResult {
  int status = kExitOk;  // the highest status of the lines, or kExitIo
  // Empty, or why the batch stopped early: "cannot write the answers:
  // Broken pipe", "cannot read the problems: Is a directory".
  std::string failure;
};

// Reads lines such as "area 2 1 2.5", "distance 2 1 0.522" or
// "--resolution 0.1 radius2 2 2.5 0.522" until the end of `in`, and writes
// for each, in input order, the result text, or the message ("No solution
// found", "No solution; known: 1", "???", "Floating point overflow."), or
// "line N: <error>" for a line that is not a problem. Blank lines and lines
// starting with "#" are skipped (and counted); a byte-order mark before the
// first line is ignored. `defaults` gives each line its starting options;
// with stats set, or "--stats" on a line, a step search's counts go to `err`
// as "line N: passes: P accepted: A".
//
// `jobs` threads solve blocks of lines while this one reads and writes; 1
// solves on this thread alone. Memory stays within a fixed bound whatever
// the input. Before each read that would wait (an interactive writer, a slow
// pipe) every answer so far is written, so a program that writes one line
// and waits gets its answer.
//
// A failed read ends the batch after the answers of the lines before it are
// written; a failed write (EPIPE once the reader has gone and SIGPIPE is
// ignored, ENOSPC) ends it at once. Either gives kExitIo and the failure.
// Never throws.
BatchResult RunBatch(const BatchStreams& streams, const Problem& defaults, int jobs);
