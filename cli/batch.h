// Batch solving: one problem a line from a stream, one line of answer for
// each, so a script can solve any number of problems in one process.
#pragma once

#include <cstdio>

#include "cli/solver.h"

// Reads lines such as "area 2 1 2.5", "distance 2 1 0.522" or
// "--resolution 0.1 radius2 2 2.5 0.522" until the end of `in`, and writes
// for each the result text, or the message ("No solution found",
// "No solution; known: 1", "???", "Floating point overflow."), or
// "line N: <error>" for a line that is not a problem. Blank lines and lines
// starting with "#" are skipped. `defaults` gives each line its starting
// resolution. Returns 0 when every line was solved, else the highest exit
// status among the lines.
int RunBatch(std::FILE* in, std::FILE* out, const Problem& defaults);
