// The diagram command's batch: one problem a line, one answer a line, and
// with --out-dir one picture a line, all on one scale.
#pragma once

#include <cstdio>

#include "cli/diagram_options.h"

// Reads "[NAMES] SIZE1 SIZE2 OVERLAP" lines from `in` to its end and writes
// one answer a line to `out` in input order ("CASE R1 R2 D OVERLAP
// RESIDUAL", a JSON object with --json, or "line N: reason"); skips blank
// and "#" lines. Solves and draws on o.jobs threads. Returns the highest
// status of the lines, or 6 when the input cannot be read or the answers
// written.
int RunDiagramBatch(const DiagramOptions& o, std::FILE* in, std::FILE* out, std::FILE* err);
