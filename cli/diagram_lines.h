// The diagram's batch: one problem a line, "[NAMES] SIZE1 SIZE2 OVERLAP",
// one answer a line ("CASE R1 R2 D OVERLAP RESIDUAL", a JSON object with
// --json, or "line N: reason"), and with --out-dir one picture a line, all
// on one scale.
#pragma once

#include "cli/options.h"

// Runs the batch on the one engine (cli/batch_engine.h) from standard
// input to standard output; returns the exit status.
int RunDiagramBatch(const Settings& settings);
