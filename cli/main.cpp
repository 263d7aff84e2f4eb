// lenscalc-cli: the two-circle intersection solver without a window.
#include <string_view>
#include <vector>

#include "cli/run.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  return RunCommandLine(words);
}
