// lenscalc-cli: the two-circle intersection solver without a window.
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch.h"
#ifdef LENSCALC_DIAGRAMS
#include "cli/diagram_command.h"
#endif
#include "cli/solver.h"
#include "cli/svg_writer.h"
#include "numeric/arith_fault.h"

namespace {

constexpr const char* kUsage =
    "Usage: lenscalc-cli [--resolution R] [--stats] [--svg FILE] COMMAND V1 V2 V3\n"
    "       lenscalc-cli --exact [--digits N | --hex] [--svg FILE] COMMAND V1 V2 V3\n"
    "       lenscalc-cli [--resolution R] --batch < problems.txt\n"
    "       lenscalc-cli --help | --version\n"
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
    "  --svg FILE      also write the picture of the solved problem to FILE as\n"
    "                  SVG; no file is written when there is no solution\n"
    "                  lenscalc-cli --svg lens.svg area 2 1 2.5\n"
    "  --exact         solve to the last bit of an extended real instead of by\n"
    "                  steps, reading values of any length (or 0x1.8p1) to the\n"
    "                  nearest extended real, and write the shortest result that\n"
    "                  reads back to it (fixed from 0.0001 to below 1E15, else\n"
    "                  with an exponent)\n"
    "                  lenscalc-cli --exact distance 1 1 1.5707963267948966\n"
    "                  lenscalc-cli --exact distance 3 2 12.566370614359172954\n"
    "                  writes \"0 to 1\": that area is 4 pi to the last bit.\n"
    "                  Where a whole range of values fits, the range is written\n"
    "                  with status 0: \"0 to 1\" (a distance at which the smaller\n"
    "                  circle lies wholly inside the larger, for the area of the\n"
    "                  whole smaller circle; a radius short of the known circle,\n"
    "                  for the area 0) or \"3 or more\" (a distance keeping the\n"
    "                  circles apart, for the area 0; a radius holding the whole\n"
    "                  known circle, for its area). Radii must be positive and\n"
    "                  the distance not negative (status 2 otherwise); an\n"
    "                  impossible area is status 1 with the reason. Also on a\n"
    "                  --batch line.\n"
    "  --digits N      significant digits of an --exact result, 1 to 21\n"
    "  --hex           write an --exact result in the hexadecimal form, every bit\n"
    "  --tolerance REL take an --exact area above the most the circles can share,\n"
    "                  by at most REL of it, as that most (default 0, exact)\n"
    "  --max-steps N   give up a step search after about N steps (default 2^30,\n"
    "                  some minutes) with exit status 5; also on a --batch line\n"
    "  --help          show this text\n"
    "  --version       show the program's version\n"
    "\n"
    "Values are numbers written with a period (.5, 2, 1E3). Results are\n"
    "right-aligned in six characters, as the window shows them.\n"
    "\n"
    "Exit status: 0 solved; 1 no solution; 2 usage error, a value that is not\n"
    "a number, or an SVG file that cannot be written; 3 arithmetic fault, in\n"
    "the solving or in the picture (zero radii cannot be drawn); 4 the radius\n"
    "search ended without a radius; 5 a step search gave up after --max-steps.\n"
    "A batch exits with the highest status of its lines.\n";

// Writes the picture of a solved problem after its result line; a picture
// that cannot be drawn or written changes the exit status, not the result.
int WriteSvg(const std::string& file, const std::optional<PictureCall>& picture, int status) {
  if (!picture) {
    std::fprintf(stderr, "lenscalc-cli: no solution to draw, so %s was not written\n",
                 file.c_str());
    return status;
  }
  std::string svg;
  try {
    svg = PictureSvg(*picture);
  } catch (const ArithFault& fault) {
    std::fprintf(stderr, "lenscalc-cli: the picture cannot be drawn: %s.\n", fault.what());
    return kExitFault;
  }
  std::FILE* out = std::fopen(file.c_str(), "w");
  const bool written = out != nullptr && std::fputs(svg.c_str(), out) >= 0;
  if ((out != nullptr && std::fclose(out) != 0) || !written) {
    std::fprintf(stderr, "lenscalc-cli: cannot write %s\n", file.c_str());
    return kExitUsage;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  if (words.empty()) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
#ifdef LENSCALC_DIAGRAMS
  if (words.front() == "diagram") {
    return RunDiagram(std::span(words).subspan(1), stdin, stdout, stderr);
  }
#endif
  Problem problem;
  std::string error;
  std::string svg_file;
  switch (ParseWords(words, true, problem, error, &svg_file)) {
    case ParseResult::kHelp:
      std::fputs(kUsage, stdout);
      return kExitOk;
    case ParseResult::kVersion:
      std::puts("lenscalc-cli " LENSCALC_VERSION);
      return kExitOk;
    case ParseResult::kError:
      std::fprintf(stderr, "lenscalc-cli: %s\n", error.c_str());
      return kExitUsage;
    case ParseResult::kBatch:
      return RunBatch(stdin, stdout, problem);
    case ParseResult::kProblem:
      break;
  }
  std::optional<PictureCall> picture;
  const Answer answer = Solve(problem, picture);
  if (!answer.out.empty()) std::printf("%s\n", answer.out.c_str());
  std::fputs(answer.err.c_str(), stderr);
  if (!svg_file.empty()) {
    std::fflush(stdout);  // the result line comes before anything the picture says
    return WriteSvg(svg_file, picture, answer.status);
  }
  return answer.status;
}
