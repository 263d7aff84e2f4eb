/*
 * Checks exact mode's printed answers, exit statuses and messages against fixed texts, then checks
 * batch runs against each other. Single problems go through SolveWords, which reads words as the
 * command line does and hands the resulting problem to Solve, so no process is started. Batch
 * cases go through RunBatchOnText, whose output, error text and status are compared whole. The
 * expected texts carry up to 21 significant digits, so they hold only where long double is the
 * 64-bit-mantissa extended format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/solver.h"
#include "tests/cli/batch_run.h"
#include "tests/cli/command_words.h"

namespace {

// Parses the words as the command line does and solves the problem.
Answer SolveWords(const std::vector<std::string_view>& words) {
  // Passing true selects the command-line reader, which fills a whole Settings; only its problem
  // part is used below.
  const WordsRead read = ReadWords(words, true);
  // Words that do not read never reach Solve. The reader's error becomes an answer with the usage
  // status, no output text and a single message, so a refused row can be checked through the same
  // three fields as a solved one.
  if (!read.error.empty()) return Answer{kExitUsage, "", {{true, read.error}}};
  return Solve(read.settings.problem);
}

TEST(exact_cli, published_checks_agree_to_fifteen_digits) {
  // The texts are the roots for the area as typed, in the shortest text that
  // reads back (1.5707963267948966 is 1.9e-17 below pi/2, which moves the
  // 17th digit); the published values hold for pi/2 itself and must agree
  // to 15 digits.
  struct Row {
    const char* name;
    std::vector<std::string_view> words;
    const char* text;
    long double published;
  };
  // Half of a unit circle is pi/2, the area typed in all three rows. The two radius rows differ
  // only in which circle is unknown, and since the shared area is symmetric in the circles, they
  // must print the same text.
  const Row rows[] = {
      {"distance of two unit circles sharing half",
       {"--exact", "distance", "1", "1", "1.5707963267948966"},
       "0.8079455065990344292",
       0.80794550659903442L},
      {"radius centred on the rim covering half",
       {"--exact", "radius2", "1", "1", "1.5707963267948966"},
       "1.1587284730181215091",
       1.15872847301812152L},
      {"radius 1 the same way",
       {"--exact", "radius1", "1", "1", "1.5707963267948966"},
       "1.1587284730181215091",
       1.15872847301812152L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Answer answer = SolveWords(row.words);
    // An assertion rather than an expectation: without an answer the text would be empty, strtold
    // would give 0, and the comparison below would add a misleading failure.
    ASSERT_EQ(answer.status, kExitOk) << MessageLines(answer.messages);
    EXPECT_EQ(answer.out, row.text);
    const long double value = std::strtold(answer.out.c_str(), nullptr);
    // The bound is relative to the published value. For the distance it is about 8.1e-16, while
    // the expected text lies about 9e-18 from the published number, so the change caused by the
    // typed area fits well inside it.
    EXPECT_LE(std::fabs(value - row.published), 1e-15L * row.published) << answer.out;
  }
}

// The fault rows leave the extended range in the answer, not in the input. Two concentric circles
// of radius 1e2470 share pi * 1e4940, above the largest value near 1.19e4932; a distance near
// 1e4932 + 1e4932 is too large as well; and a circle of radius 1e-3000 has an area near 1e-6000,
// which is too small. An input beyond the range is a usage error instead. A nonzero 2e-5000 must
// be refused, because reading it as 0 would turn the question into the one answered "3 or more",
// while 0.000e-9999 really is zero.
TEST(exact_cli, answers_and_statuses) {
  struct Row {
    const char* name;
    std::vector<std::string_view> words;
    int status;
    // The answer text has no newline, while each message line ends in one. Both can be filled at
    // once: an area taken as the bound within --tolerance gives an answer, kExitOk and a message.
    std::string out, err;
  };
  // Ranges come from the two tangencies: radii 3 and 2 stay nested up to distance 3 - 2 = 1, and
  // radii 2 and 1 share nothing from 2 + 1 = 3 on. Excesses are relative: (4 - pi) / pi = 0.27.
  // They are measured from the bound as rounded to extended, not from true pi, so the long decimal
  // of rounded pi counts as the whole circle. One extended step above it is 2^-62, or 2.17e-19,
  // and divided by pi that gives the 6.9E-20 in the radius row with a tolerance.
  const Row rows[] = {
      {"area", {"--exact", "area", "2", "1", "2.5"}, kExitOk, "0.5224193020631073789", ""},
      {"every bit in hexadecimal",
       {"--exact", "--hex", "area", "2", "1", "2.5"},
       kExitOk,
       "0x1.0b7a8af252049f7cp-1",
       ""},
      {"hexadecimal input",
       {"--exact", "area", "0x1p1", "0x1p0", "0x1.4p1"},
       kExitOk,
       "0.5224193020631073789",
       ""},
      {"21 digits",
       {"--exact", "--digits", "21", "area", "2", "1", "2.5"},
       kExitOk,
       "0.522419302063107378917",
       ""},
      {"fewer digits",
       {"--exact", "--digits", "5", "area", "2", "1", "2.5"},
       kExitOk,
       "0.52242",
       ""},
      {"exponent form",
       {"--exact", "area", "1e-10", "1e-10", "1e-10"},
       kExitOk,
       "1.2283696986087568456E-20",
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
       "No solution found: the area exceeds the smaller circle by 0.27 of it (the most the "
       "circles can share: 3.1415926535897932385)\n"},
      // The radii a peer computed in double from set sizes: the whole smaller
      // set, 3399, lies 1.7e-16 above the circle of that radius.
      {"rounding that makes a problem impossible by a hair",
       {"--exact", "distance", "139.50778247443944", "32.892784970851956", "3399"},
       kExitNoSolution,
       "",
       "No solution found: the area exceeds the smaller circle by 1.7E-16 of it (the most the "
       "circles can share: 3398.9999999999994325)\n"},
      {"taken as the bound within the tolerance",
       {"--exact", "--tolerance", "1e-15", "distance", "139.50778247443944", "32.892784970851956",
        "3399"},
       kExitOk,
       "0 to 106.61499750358748399",
       "lenscalc-cli: the area exceeds the smaller circle by 1.7E-16 of it (the most the "
       "circles can share: 3398.9999999999994325), within --tolerance: solved for that most "
       "instead\n"},
      {"beyond the tolerance there is still no solution",
       {"--exact", "--tolerance", "1e-16", "distance", "139.50778247443944", "32.892784970851956",
        "3399"},
       kExitNoSolution,
       "",
       "No solution found: the area exceeds the smaller circle by 1.7E-16 of it (the most the "
       "circles can share: 3398.9999999999994325)\n"},
      {"the tolerance takes a radius's area as the known circle",
       {"--exact", "--tolerance", "1e-18", "radius2", "1", "2", "3.1415926535897932387"},
       kExitOk,
       "3 or more",
       "lenscalc-cli: the area exceeds the known circle by 6.9E-20 of it (the most the circles "
       "can share: 3.1415926535897932385), within --tolerance: solved for that most instead\n"},
      {"the most the circles can share below the extended range",
       {"--exact", "distance", "1e-3000", "1", "1e-4940"},
       kExitNoSolution,
       "",
       "No solution found: the area exceeds the smaller circle (the most the circles can share "
       "lies below the extended range)\n"},
      {"an excess past the extended range",
       {"--exact", "distance", "1e-2470", "1", "1e4000"},
       kExitNoSolution,
       "",
       "No solution found: the area exceeds the smaller circle by more than "
       "1.189731495357231765E4932 of it (the most the circles can share: 3.1415926536E-4940)\n"},
      {"tolerance out of range",
       {"--exact", "--tolerance", "2", "distance", "1", "1", "1"},
       kExitUsage,
       "",
       "lenscalc-cli: --tolerance needs a number from 0 to 1, such as 1e-12, not '2'\n"},
      {"the exact decimal of pi rounded to extended is the whole circle",
       {"--exact", "distance", "1", "1",
        "3.14159265358979323851280895940618620443274267017841339111328125"},
       kExitOk,
       "0",
       ""},
      {"eighteen digits of pi are above it",
       {"--exact", "distance", "2", "1", "3.14159265358979324"},
       kExitNoSolution,
       "",
       "No solution found: the area exceeds the smaller circle by 4.8E-19 of it (the most the "
       "circles can share: 3.1415926535897932385)\n"},
      {"radius above the known circle",
       {"--exact", "radius2", "1", "2", "4"},
       kExitNoSolution,
       "",
       "No solution: the area exceeds the known circle by 0.27 of it (the most the circles can "
       "share: 3.1415926535897932385)\n"},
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
      {"value past the extended range",
       {"--exact", "distance", "1", "1e5000", "1"},
       kExitUsage,
       "",
       "lenscalc-cli: R2 '1e5000' lies outside the extended range\n"},
      {"value other than 0 below the extended range",
       {"--exact", "distance", "1", "1", "2e-5000"},
       kExitUsage,
       "",
       "lenscalc-cli: A '2e-5000' lies outside the extended range\n"},
      {"zero written long is still zero",
       {"--exact", "distance", "2", "1", "0.000e-9999"},
       kExitOk,
       "3 or more",
       ""},
      {"digits out of range",
       {"--exact", "--digits", "22", "area", "1", "1", "1"},
       kExitUsage,
       "",
       "lenscalc-cli: --digits needs a whole number from 1 to 21, not '22'\n"},
      {"digits not a number",
       {"--digits", "x", "--exact", "area", "1", "1", "1"},
       kExitUsage,
       "",
       "lenscalc-cli: --digits needs a whole number from 1 to 21, not 'x'\n"},
      {"an area past the extended range",
       {"--exact", "area", "1e2470", "1e2470", "0"},
       kExitFault,
       "",
       "lenscalc-cli: the area lies past the extended range (above 1.189731495357231765E4932)\n"},
      {"an area below the extended range",
       {"--exact", "area", "1e-3000", "1e2000", "1e2000"},
       kExitFault,
       "",
       "lenscalc-cli: the area lies below the extended range (under half of 4E-4951)\n"},
      {"a distance past the extended range",
       {"--exact", "distance", "1e4932", "1e4932", "1"},
       kExitFault,
       "",
       "lenscalc-cli: the distance lies past the extended range (above "
       "1.189731495357231765E4932)\n"},
      {"a subnormal area's radius",
       {"--exact", "radius2", "1", "1", "1e-4950"},
       kExitOk,
       "8.343751128038458672E-2476",
       ""},
      {"step mode is untouched", {"area", "2", "1", "2.5"}, kExitOk, " 0.522", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Answer answer = SolveWords(row.words);
    // Expectations, not assertions, so one wrong row reports its status, text and messages
    // together and the later rows still run.
    EXPECT_EQ(answer.status, row.status);
    EXPECT_EQ(answer.out, row.out);
    EXPECT_EQ(MessageLines(answer.messages), row.err);
  }
}

// A batch writes the refusal "No solution found" to its output in the place of the answer, where a
// single solve puts it among the messages. Output lines therefore stay matched to input lines.
TEST(exact_cli, batch_lines_take_exact_mode_from_the_line_or_the_command_line) {
  struct Row {
    const char* name;
    bool exact_by_default;
    const char* input;
    const char* output;
    int status;
  };
  // In the first row the area 0.522 is slightly below the true 0.52242, which moves the distance
  // to about 2.5003; four digits make that 2.500, printed as 2.5. In the second row the excess is
  // (9 - pi) / pi = 1.87, printed as 1.9, and that one unsolved line sets the status of the whole
  // batch although the line before it was answered.
  const Row rows[] = {
      {"per line", false,
       "area 2 1 2.5\n--exact area 2 1 2.5\n--exact --digits 4 distance 2 1 0.522\n",
       " 0.522\n0.5224193020631073789\n2.5\n", kExitOk},
      {"from the command line", true, "area 2 1 2.5\ndistance 2 1 9\n",
       "0.5224193020631073789\nNo solution found: the area exceeds the smaller circle by 1.9 of "
       "it (the most the circles can share: 3.1415926535897932385)\n",
       kExitNoSolution},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Problem defaults;
    // Only the exact flag is changed; the other defaults stay as Problem sets them, and a line's
    // own options can still turn on exact mode when this is false.
    defaults.exact = row.exact_by_default;
    const BatchRunOutput run = RunBatchOnText(row.input, defaults);
    EXPECT_EQ(run.out, row.output);
    EXPECT_EQ(run.result.status, row.status);
  }
}

// With --exact on the command line a batch answers a plain line from its
// words; the same line with options of its own goes through ParseWords and
// Solve. Both must give the same text and status for every kind of answer:
// found, ranges, no solution (with and without --tolerance), faults,
// refused values and commands, and the writing options.
TEST(exact_cli, batch_lines_answered_from_their_words_match_the_full_solve) {
  // Both runs take these lines in the same order. The last one ends in an option without its
  // value, so a refusal while reading options is compared too.
  const char* lines[] = {
      "distance 5.485588948200781 1.3515235098094662 2.9676588358482503",
      "distance 1 1 1.5707963267948966",
      "distance 3 2 12.566370614359172954",
      "distance 2 1 0",
      "distance 2 1 4",
      "distance 2 1 3.14159265358979324",
      "radius1 1 1 1.5707963267948966",
      "radius2 2 1 12.566370614359172954",
      "radius2 1 3 0",
      "radius2 1 0.5 0",
      "radius1 1 2 4",
      "area 2 1 2.5",
      "area 0x1p-1 0x1.8p0 1",
      "area 2 1 9",
      "area 0 1 1",
      "area 1 1 -1",
      "area 1e-4000 1e-4000 1e-4000",
      "area 1e2470 1e2470 0",
      "distance 1e4000 1e4000 1",
      "area x 1 1",
      "area 1e5000 1 1",
      "area 1e-5000 1 1",
      "area 2 1",
      "area 2 1 2.5 4",
      "volume 1 1 1",
      "area 2 1 --digits",
  };
  // The same settings twice: digits, hex and tolerance go into the batch defaults, and options
  // spells them as words put before each line. The two forms must agree, or the runs would differ
  // for a reason unrelated to the solver.
  struct Writing {
    const char* name;
    int digits;
    bool hex;
    long double tolerance;
    const char* options;
  };
  // The tolerance row changes real answers: 3.14159265358979324 exceeds the unit circle by 4.8e-19
  // of it, within 1e-15, and so is solved for the bound, while an area of 4 exceeds it by 0.27 and
  // stays without a solution.
  const Writing writings[] = {
      {"shortest", 0, false, 0, "--exact"},
      {"six digits", 6, false, 0, "--exact --digits 6"},
      {"hexadecimal", 0, true, 0, "--exact --hex"},
      {"a tolerance", 0, false, 1e-15L, "--exact --tolerance 1e-15"},
  };
  // The plain text is the same for every writing, so it is built once; the text with options is
  // cleared and rebuilt each time.
  std::string plain, with_options;
  for (const char* line : lines) {
    plain += std::string(line) + "\n";
  }
  for (const Writing& writing : writings) {
    SCOPED_TRACE(writing.name);
    with_options.clear();
    for (const char* line : lines) with_options += std::string(writing.options) + " " + line + "\n";
    Problem defaults;
    defaults.exact = true;
    defaults.digits = writing.digits;
    defaults.hex = writing.hex;
    defaults.tolerance = writing.tolerance;
    const BatchRunOutput from_words = RunBatchOnText(plain, defaults);
    // No defaults are passed here, so exact mode and the writing options can come only from the
    // words on each line.
    const BatchRunOutput solved = RunBatchOnText(with_options);
    EXPECT_EQ(from_words.out, solved.out);
    EXPECT_EQ(from_words.err, solved.err);
    EXPECT_EQ(from_words.result.status, solved.result.status);
    // Equal outputs would also pass if both were empty or held only errors. These two checks prove
    // that ranges and refusals were really compared; "distance 3 2 12.566370614359172954" supplies
    // a range and "distance 2 1 4" a refusal under every writing.
    EXPECT_NE(solved.out.find(" to "), std::string::npos) << "a range among the answers";
    EXPECT_NE(solved.out.find("No solution found"), std::string::npos);
  }
}

}  // namespace
