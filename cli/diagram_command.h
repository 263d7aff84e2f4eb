// lenscalc-cli diagram: the two circles of an area-proportional diagram
// from the sizes of two sets and of their overlap, with pictures.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

// The detail of the command, for "lenscalc-cli diagram --help" and "help diagram".
extern const char* const kDiagramHelp;

// Runs "diagram" with the words after it; returns the exit status.
//   diagram 120 80 30            -> the answer's lines on `out`, status 0
//   diagram --json 120 80 30     -> one JSON object
//   diagram 120 80 81            -> status 1, "No solution: ..." on `err`
//   diagram -- -1 80 30, diagram 0 80 0, diagram x 1 1 -> status 2 with the reason
//   diagram --batch --out-dir pics < sizes.txt -> one answer a line, one picture a line
int RunDiagram(std::span<const std::string_view> words, std::FILE* in, std::FILE* out,
               std::FILE* err);
