// lenscalc-cli diagram: the two circles of an area-proportional diagram
// from the sizes of two sets and of their overlap, with pictures.
#pragma once

#include "cli/options.h"

// The detail of the command, for "lenscalc-cli diagram --help" and "help diagram".
extern const char* const kDiagramHelp;

// Runs one diagram or a diagram batch as the settings say; returns the exit status.
//   diagram 120 80 30            -> the answer's lines on standard output, status 0
//   diagram 120 80 30 --json     -> one JSON object
//   diagram 120 80 81            -> status 1, "No solution: ..." on standard error
//   diagram -1 80 30, diagram 0 80 0, diagram x 1 1 -> status 2 with the reason
//   diagram --batch --out-dir pics < sizes.txt -> one answer a line, one picture a line
int RunDiagram(const Settings& settings);
