// Reading words as the command line, or a batch line, reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

struct WordsRead {
  std::string error;  // "" when the words read
  Settings settings;  // the command line's settings; a batch line's problem in settings.problem
};

inline WordsRead ReadWords(const std::vector<std::string_view>& words, bool command_line) {
  WordsRead read;
  read.error = command_line ? ReadCommandLine(words, read.settings)
                            : ReadProblemLine(words, read.settings.problem);
  return read;
}
