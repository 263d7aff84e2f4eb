#include "cli/solver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/arguments.h"
#include "cli/batch.h"

namespace {

struct SolveCase {
  const char* name;
  const char* command;
  const char* v1;
  const char* v2;
  const char* v3;
  const char* resolution;
  int status;
  const char* out;
  const char* err;
};

TEST(solver, answers_each_command_as_the_window_would) {
  const SolveCase cases[] = {
      {"area defaults", "area", "2", "1", "2.5", "0.001", kExitOk, " 0.522", ""},
      {"area at 0.0001", "area", "2", "1", "2.5", "0.0001", kExitOk, "0.5224", ""},
      {"area at 0.1", "area", "2", "1", "2.5", "0.1", kExitOk, "   0.5", ""},
      {"area draws nothing so zero radii are fine", "area", "0", "0", "1", "0.001", kExitOk,
       " 0.000", ""},
      {"area overflow", "area", "1E1700", "1.5E1700", "1E1700", "0.001", kExitFault, "",
       "Floating point overflow.\n"},
      {"distance defaults", "distance", "2", "1", "0.522", "0.001", kExitOk, " 2.500", ""},
      {"distance fine", "distance", "2", "1", "0.522", "0.0001", kExitOk, "2.5003", ""},
      {"distance impossible", "distance", "2", "1", "4", "0.001", kExitNoSolution, "",
       "No solution found\n"},
      {"radius 2", "radius2", "2", "2.5", "0.522", "0.001", kExitOk, " 1.000", ""},
      {"radius 1", "radius1", "1", "2.5", "0.522", "0.001", kExitOk, " 2.000", ""},
      {"radius impossible writes the known radius", "radius1", "1.0", "2.5", "4", "0.001",
       kExitNoSolution, "", "No solution\nknown: 1\n"},
      {"radius without an answer", "radius2", "2", "0.5", "13", "0.001", kExitNoRadius, "???", ""},
      {"value that is not a number", "area", "2,5", "1", "1", "0.001", kExitUsage, "",
       "lenscalc-cli: R1 '2,5' is not a number\n"},
      {"the not-a-number marker", "distance", "1", "9223372036854775807", "1", "0.001", kExitUsage,
       "", "lenscalc-cli: R2 '9223372036854775807' is not a number\n"},
      {"unknown resolution", "area", "1", "1", "1", "0.5", kExitUsage, "",
       "lenscalc-cli: resolution '0.5' is not one of 0.1, 0.01, 0.001, 0.0001\n"},
      {"unknown command", "volume", "1", "1", "1", "0.001", kExitUsage, "",
       "lenscalc-cli: unknown command 'volume'\n"},
  };
  for (const SolveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Problem problem;
    problem.command = c.command;
    problem.values = {c.v1, c.v2, c.v3};
    problem.resolution = c.resolution;
    const Answer answer = Solve(problem);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.out, c.out);
    EXPECT_EQ(answer.err, c.err);
  }
}

TEST(solver, stats_count_passes_and_accepted_steps) {
  Problem problem{"distance", {"2", "1", "0.522"}, "0.001", true};
  EXPECT_EQ(Solve(problem).err, "passes: 1502 accepted: 1501\n");
  problem = Problem{"radius2", {"2", "2.5", "0.522"}, "0.001", true};
  EXPECT_EQ(Solve(problem).err, "passes: 500 accepted: 500\n");
}

TEST(arguments, options_come_before_the_command_and_negative_values_are_values) {
  const std::string_view words[] = {"--resolution", "0.1", "--stats", "distance", "2", "1", "-1"};
  Problem problem;
  std::string error;
  ASSERT_EQ(ParseWords(words, true, problem, error), ParseResult::kProblem);
  EXPECT_EQ(problem.resolution, "0.1");
  EXPECT_TRUE(problem.stats);
  EXPECT_EQ(problem.command, "distance");
  EXPECT_EQ(problem.values, (std::vector<std::string>{"2", "1", "-1"}));

  const std::string_view unknown[] = {"--colour", "area"};
  EXPECT_EQ(ParseWords(unknown, true, problem, error), ParseResult::kError);
  EXPECT_EQ(error, "unknown option '--colour' (see --help)");
  const std::string_view batch_in_batch[] = {"--batch"};
  EXPECT_EQ(ParseWords(batch_in_batch, false, problem, error), ParseResult::kError);
}

std::string RunBatchOn(const std::string& input, int& status) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::fputs(input.c_str(), in);
  std::rewind(in);
  status = RunBatch(in, out, Problem{});
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(in);
  std::fclose(out);
  return text;
}

TEST(batch, writes_one_line_per_problem_and_goes_on_after_bad_lines) {
  int status = -1;
  const std::string out = RunBatchOn(
      "area 2 1 2.5\n"
      "--resolution 0.0001 distance 2 1 0.522\n"
      "\n"
      "# a comment\n"
      "radius1 1.0 2.5 4\n"
      "area x 1 1\n"
      "radius2 2 0.5 13\n"
      "area 2 1 2.5",  // no final newline
      status);
  EXPECT_EQ(out,
            " 0.522\n"
            "2.5003\n"
            "No solution; known: 1\n"
            "line 6: R1 'x' is not a number\n"
            "???\n"
            " 0.522\n");
  EXPECT_EQ(status, kExitNoRadius) << "the highest status of the lines";
}

TEST(batch, all_solved_exits_zero) {
  int status = -1;
  EXPECT_EQ(RunBatchOn("area 1 1 1\narea 2 1 3\n", status), " 1.228\n 0.000\n");
  EXPECT_EQ(status, kExitOk);
}

}  // namespace
