// lenscalc-cli: the two-circle intersection solver without a window.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/solver.h"

namespace {

constexpr const char* kUsage =
    "Usage: lenscalc-cli [--resolution R] [--stats] COMMAND V1 V2 V3\n"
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
    "  --help          show this text\n"
    "\n"
    "Values are numbers written with a period (.5, 2, 1E3). Results are\n"
    "right-aligned in six characters, as the window shows them.\n"
    "\n"
    "Exit status: 0 solved; 1 no solution; 2 usage error or a value that is not\n"
    "a number; 3 arithmetic fault; 4 the radius search ended without a radius.\n";

bool TakeValue(int argc, char** argv, int& i, std::string& value) {
  if (i + 1 >= argc) return false;
  value = argv[++i];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Problem problem;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return kExitOk;
    }
    if (arg == "--stats") {
      problem.stats = true;
    } else if (arg == "--resolution") {
      if (!TakeValue(argc, argv, i, problem.resolution)) {
        std::fputs("lenscalc-cli: --resolution needs a value\n", stderr);
        return kExitUsage;
      }
    } else if (arg.starts_with("--")) {
      std::fprintf(stderr, "lenscalc-cli: unknown option '%s' (see --help)\n", argv[i]);
      return kExitUsage;
    } else {
      break;
    }
  }
  if (i >= argc) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  problem.command = argv[i++];
  for (; i < argc; ++i) problem.values.emplace_back(argv[i]);

  const Answer answer = Solve(problem);
  if (!answer.out.empty()) std::printf("%s\n", answer.out.c_str());
  std::fputs(answer.err.c_str(), stderr);
  return answer.status;
}
