// The whole of lenscalc-cli behind its main: the words in, the exit status out.
#pragma once

#include <span>
#include <string_view>

// Prepares the process (standard descriptors, signals) and runs the
// command the words give; every failure becomes a message and a status.
int RunCommandLine(std::span<const std::string_view> words);
