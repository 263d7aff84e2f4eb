// lenscalc-cli: the two-circle intersection solver without a window.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/solver.h"

namespace {

constexpr const char* kUsage =
    "Usage: lenscalc-cli [--resolution R] [--stats] COMMAND V1 V2 V3\n"
    "       lenscalc-cli [--resolution R] --batch < problems.txt\n"
    "\n"
    "Solves the two-circle intersection problem: of radius 1, radius 2, the\n"
    "distance between the centres and the area the circles share, give three\n"
    "and the command names the fourth.\n"
    "\n"
    "Commands:\n"
    "  area R1 R2 D       the shared area             lenscalc-cli area 2 1 2.5\n"
    "  distance R1 R2 A   the distance of the centres lenscalc-cli distance 2 1 0.522\n"
    "  radius1 R2 D A     radius 1                    lenscalc-cli radius1 1 2.5 0.522\n"
    "  radius2 R1 D A     radius 2                    lenscalc-cli radius2 2 2.5 0.522\n"
    "\n"
    "Options:\n"
    "  --resolution R  search step: 0.1, 0.01, 0.001 (default) or 0.0001; results\n"
    "                  are written with as many decimals as R has\n"
    "  --stats         write the search's pass counts to standard error\n"
    "  --batch         read one problem a line from standard input (a line may\n"
    "                  start with --resolution R) and write one answer a line\n"
    "  --help          show this text\n"
    "\n"
    "Values are numbers written with a period (.5, 2, 1E3). Results are\n"
    "right-aligned in six characters, as the window shows them.\n"
    "\n"
    "Exit status: 0 solved; 1 no solution; 2 usage error or a value that is not\n"
    "a number; 3 arithmetic fault; 4 the radius search ended without a radius.\n"
    "A batch exits with the highest status of its lines.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  if (words.empty()) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  Problem problem;
  std::string error;
  switch (ParseWords(words, true, problem, error)) {
    case ParseResult::kHelp:
      std::fputs(kUsage, stdout);
      return kExitOk;
    case ParseResult::kError:
      std::fprintf(stderr, "lenscalc-cli: %s\n", error.c_str());
      return kExitUsage;
    case ParseResult::kBatch:
      return RunBatch(stdin, stdout, problem);
    case ParseResult::kProblem:
      break;
  }
  const Answer answer = Solve(problem);
  if (!answer.out.empty()) std::printf("%s\n", answer.out.c_str());
  std::fputs(answer.err.c_str(), stderr);
  return answer.status;
}
