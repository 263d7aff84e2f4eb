// The solver's batch lines: "area 2 1 2.5", "--resolution 0.1 distance 2 1
// 0.522", one problem a line, answered as a single run would answer it, on
// one line: the result text, the message ("No solution found", "No
// solution; known: 1", "???", "Floating point overflow."), or "line N:
// REASON" for a line that is not a problem. With --stats a step search's
// counts go to standard error as "line N: passes: P accepted: A".
#pragma once

#include <memory>

#include "cli/batch_engine.h"
#include "cli/solver.h"

// Lines answered a microsecond each fill blocks of this many.
inline constexpr std::size_t kSolverBlockLines = 1024;

// The lines' answerer for one thread; `defaults` (the command line's
// settings, every line's start) must outlive it.
std::unique_ptr<BatchLines> MakeSolverLines(const Problem& defaults);
