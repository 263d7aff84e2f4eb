#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/solver.h"

namespace {

// Parses the words as the command line does and solves the problem.
Answer SolveWords(const std::vector<std::string_view>& words) {
  Problem problem;
  std::string error;
  if (ParseWords(words, true, problem, error) != ParseResult::kProblem) {
    return Answer{kExitUsage, "", error};
  }
  return Solve(problem);
}

TEST(exact_cli, published_checks_agree_to_fifteen_digits) {
  // The texts are the 18-digit roots for the area as typed (1.5707963267948966
  // is 1.9e-17 below pi/2, which moves the 17th digit); the published values
  // hold for pi/2 itself and must agree to 15 digits.
  struct Row {
    const char* name;
    std::vector<std::string_view> words;
    const char* text;
    long double published;
  };
  const Row rows[] = {
      {"distance of two unit circles sharing half",
       {"--exact", "distance", "1", "1", "1.5707963267948966"},
       "0.807945506599034429",
       0.80794550659903442L},
      {"radius centred on the rim covering half",
       {"--exact", "radius2", "1", "1", "1.5707963267948966"},
       "1.15872847301812151",
       1.15872847301812152L},
      {"radius 1 the same way",
       {"--exact", "radius1", "1", "1", "1.5707963267948966"},
       "1.15872847301812151",
       1.15872847301812152L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Answer answer = SolveWords(row.words);
    ASSERT_EQ(answer.status, kExitOk) << answer.err;
    EXPECT_EQ(answer.out, row.text);
    const long double value = std::strtold(answer.out.c_str(), nullptr);
    EXPECT_LE(std::fabs(value - row.published), 1e-15L * row.published) << answer.out;
  }
}

TEST(exact_cli, answers_and_statuses) {
  struct Row {
    const char* name;
    std::vector<std::string_view> words;
    int status;
    std::string out, err;
  };
  const Row rows[] = {
      {"area", {"--exact", "area", "2", "1", "2.5"}, kExitOk, "0.522419302063107379", ""},
      {"fewer digits",
       {"--exact", "--digits", "5", "area", "2", "1", "2.5"},
       kExitOk,
       "0.52242",
       ""},
      {"exponent form",
       {"--exact", "area", "1e-10", "1e-10", "1e-10"},
       kExitOk,
       "1.22836969860875685E-20",
       ""},
      {"whole smaller circle",
       {"--exact", "distance", "3", "2", "12.566370614359172954"},
       kExitOk,
       "0 to 1",
       ""},
      {"nothing shared", {"--exact", "distance", "2", "1", "0"}, kExitOk, "3 or more", ""},
      {"radius holding the known circle",
       {"--exact", "radius2", "2", "1", "12.566370614359172954"},
       kExitOk,
       "3 or more",
       ""},
      {"radius short of the known circle",
       {"--exact", "radius1", "1", "3", "0"},
       kExitOk,
       "0 to 2",
       ""},
      {"distance above the smaller circle",
       {"--exact", "distance", "2", "1", "4"},
       kExitNoSolution,
       "",
       "No solution found: the area exceeds the smaller circle\n"},
      {"eighteen digits of pi are above it",
       {"--exact", "distance", "2", "1", "3.14159265358979324"},
       kExitNoSolution,
       "",
       "No solution found: the area exceeds the smaller circle\n"},
      {"radius above the known circle",
       {"--exact", "radius2", "1", "2", "4"},
       kExitNoSolution,
       "",
       "No solution: the area exceeds the known circle\n"},
      {"radius of a circle that always overlaps",
       {"--exact", "radius2", "1", "0.5", "0"},
       kExitNoSolution,
       "",
       "No solution: circles at this distance always overlap\n"},
      {"zero radius",
       {"--exact", "area", "0", "1", "1"},
       kExitUsage,
       "",
       "lenscalc-cli: the radii must be positive\n"},
      {"negative distance",
       {"--exact", "radius2", "1", "-2", "1"},
       kExitUsage,
       "",
       "lenscalc-cli: the distance must not be negative\n"},
      {"not a number",
       {"--exact", "area", "x", "1", "1"},
       kExitUsage,
       "",
       "lenscalc-cli: R1 'x' is not a number\n"},
      {"digits out of range",
       {"--exact", "--digits", "19", "area", "1", "1", "1"},
       kExitUsage,
       "",
       "--digits needs a whole number from 1 to 18"},
      {"digits not a number",
       {"--digits", "x", "--exact", "area", "1", "1", "1"},
       kExitUsage,
       "",
       "--digits needs a whole number from 1 to 18"},
      {"overflow",
       {"--exact", "area", "1e2470", "1e2470", "0"},
       kExitFault,
       "",
       "Floating point overflow.\n"},
      {"step mode is untouched", {"area", "2", "1", "2.5"}, kExitOk, " 0.522", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Answer answer = SolveWords(row.words);
    EXPECT_EQ(answer.status, row.status);
    EXPECT_EQ(answer.out, row.out);
    EXPECT_EQ(answer.err, row.err);
  }
}

TEST(exact_cli, batch_lines_take_exact_mode_from_the_line_or_the_command_line) {
  struct Row {
    const char* name;
    bool exact_by_default;
    const char* input;
    const char* output;
    int status;
  };
  const Row rows[] = {
      {"per line", false,
       "area 2 1 2.5\n--exact area 2 1 2.5\n--exact --digits 4 distance 2 1 0.522\n",
       " 0.522\n0.522419302063107379\n2.5\n", kExitOk},
      {"from the command line", true, "area 2 1 2.5\ndistance 2 1 9\n",
       "0.522419302063107379\nNo solution found: the area exceeds the smaller circle\n",
       kExitNoSolution},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string input = row.input;
    std::FILE* in = fmemopen(input.data(), input.size(), "r");
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    Problem defaults;
    defaults.exact = row.exact_by_default;
    const int status = RunBatch(in, out, defaults);
    std::fclose(in);
    std::fclose(out);
    EXPECT_EQ(std::string(buffer, size), row.output);
    EXPECT_EQ(status, row.status);
    std::free(buffer);
  }
}

}  // namespace
