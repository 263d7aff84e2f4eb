// Where a picture goes: a file, written safely onto any target
// (cli/safe_file.h), or standard output for "-".
#pragma once

#include <string>
#include <string_view>

// Writes the picture's bytes to `target`. Returns "" or the message to
// show: "cannot write TARGET: REASON" (TARGET as its Excerpt), or "cannot
// write to standard output: REASON".
std::string WritePicture(const std::string& target, std::string_view bytes);

// The target as a message names it: "standard output" for "-", else its Excerpt.
std::string TargetName(const std::string& target);
