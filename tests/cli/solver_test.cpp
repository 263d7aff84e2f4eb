/*
 * Checks the command-line solver from the words typed to the bytes written. Solve turns a Problem
 * into an Answer of status, output, messages and stats; ReadWords turns words into settings or one
 * error; the batch splits its input into lines and answers them in order. The tables compare exact
 * text, so they also fix column widths and the wording of messages. Further tests hold the fast
 * word splitter to a plain one, runs with many threads to a run with one, and the help text to the
 * size of a screen.
 */
#include "cli/solver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cli/excerpt.h"
#include "cli/help.h"
#include "tests/cli/batch_run.h"
#include "tests/cli/command_words.h"

namespace {

// The three values are text, as typed, because reading them is part of what Solve does. `out`
// carries no newline, while `err` holds the messages as lines, each with its newline.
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

// An answer is set to the right in at least six characters, with as many decimals as the
// resolution has: one area gives "   0.5" at 0.1, " 0.522" at 0.001 and "0.5224" at 0.0001.
// Failures differ by stage: 1e4933 is refused while it is read, but 1E1700 is read and overflows
// in the calculation.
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
       "", "lenscalc-cli: R2 '9223372036854775807' is out of range\n"},
      {"past the extended range", "area", "1e4933", "1", "1", "0.001", kExitUsage, "",
       "lenscalc-cli: R1 '1e4933' is out of range\n"},
      {"an exponent past any range", "area", "1", "1", "1E4999", "0.001", kExitUsage, "",
       "lenscalc-cli: D '1E4999' is out of range\n"},
      {"control bytes are shown escaped", "area", "1\x1b[2J\x7f", "1", "1", "0.001", kExitUsage, "",
       "lenscalc-cli: R1 '1\\x1b[2J\\x7f' is not a number\n"},
      {"unknown resolution", "area", "1", "1", "1", "0.5", kExitUsage, "",
       "lenscalc-cli: resolution '0.5' is not one of 0.1, 0.01, 0.001, 0.0001\n"},
      {"unknown command", "volume", "1", "1", "1", "0.001", kExitUsage, "",
       "lenscalc-cli: unknown command 'volume' (see --help)\n"},
  };
  for (const SolveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh Problem for each row, so that no option or value carries over from the row before.
    Problem problem;
    problem.command = c.command;
    problem.values = {c.v1, c.v2, c.v3};
    problem.resolution = c.resolution;
    const Answer answer = Solve(problem);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.out, c.out);
    EXPECT_EQ(MessageLines(answer.messages), c.err);
  }
}

TEST(solver, stats_count_passes_and_accepted_steps_solved_or_not) {
  // The count fits a climb from |R1 - R2| in steps of the resolution: from 1 to the answer 2.5 is
  // 1500 steps of 0.001, and the search reports 1502 passes, one of them not accepted.
  Problem problem{"distance", {"2", "1", "0.522"}, "0.001", true};
  EXPECT_EQ(Solve(problem).stats, "passes: 1502 accepted: 1501");
  // Here the climb fits a start at d - k, with k the known radius: 2.5 - 2 = 0.5 up to the answer
  // 1.000 is 500 steps of 0.001.
  problem = Problem{"radius2", {"2", "2.5", "0.522"}, "0.001", true};
  EXPECT_EQ(Solve(problem).stats, "passes: 500 accepted: 500");
  // The known circle has an area of about 12.57, less than the 13 asked for, so no radius can
  // answer. The 1000 passes match the way from |d - k| = 1.5 to d + k = 2.5.
  problem = Problem{"radius2", {"2", "0.5", "13"}, "0.001", true};
  const Answer failed = Solve(problem);
  EXPECT_EQ(failed.status, kExitNoRadius);
  EXPECT_EQ(failed.stats, "passes: 1000 accepted: 1000") << "r passes d + k = 2.5";
}

TEST(solver, max_steps_gives_up_after_exactly_that_many_passes) {
  // An area just above the known circle's: no radius fits, so nothing tells
  // beforehand how long the search runs; it climbs 2 000 000 steps to d + k.
  Problem problem{"radius2", {"1000", "100", "3141594"}, "0.0001", true};
  problem.max_steps = 1000;
  const Answer answer = Solve(problem);
  EXPECT_EQ(answer.status, kExitGaveUp);
  // The passes made are still reported when the search gives up, and the limit is met exactly, not
  // passed by one.
  EXPECT_EQ(answer.stats, "passes: 1000 accepted: 1000");
  EXPECT_EQ(MessageLines(answer.messages),
            "lenscalc-cli: gave up after 1000 steps without an answer (a coarser --resolution "
            "takes fewer steps, --max-steps allows more)\n");
}

TEST(solver, a_search_certain_to_pass_max_steps_is_refused_before_it_starts) {
  // With equal radii the climb would start at 0 and end at 59.7342, which is 597342 steps of
  // 0.0001. That can be estimated beforehand, unlike the radius search in the test above.
  Problem problem{"distance", {"30", "30", "1"}, "0.0001", true};
  problem.max_steps = 1000;
  const Answer refused = Solve(problem);
  EXPECT_EQ(refused.status, kExitGaveUp);
  EXPECT_EQ(refused.out, "");
  // Zero passes shows that the refusal came from the estimate and not from running into the limit.
  EXPECT_EQ(refused.stats, "passes: 0 accepted: 0");
  EXPECT_EQ(MessageLines(refused.messages),
            "lenscalc-cli: the search would take about 6.0E5 steps, more than --max-steps 1000: "
            "--exact answers at once\n");
  // The limit is inclusive: a search that needs exactly --max-steps passes is let through and
  // answers.
  problem.max_steps = 597344;  // exactly the passes it takes
  const Answer answered = Solve(problem);
  EXPECT_EQ(answered.status, kExitOk);
  EXPECT_EQ(answered.out, "59.7342");
}

struct ExcerptCase {
  const char* name;
  std::string text;
  const char* excerpt;
};

TEST(excerpt, shows_typed_text_short_on_one_line_and_inert) {
  // Some literals are split in two because a hexadecimal escape takes in every hex digit that
  // follows: "\xBF1" would be a single, too large escape. A backslash is doubled so that a typed
  // \x09 cannot be taken for an escaped tab. Forty characters is the last length shown whole;
  // beyond it the text is cut and "..." added.
  const ExcerptCase cases[] = {
      {"plain text", "2,5", "2,5"},
      {"a tab and a newline", "a\tb\nc", "a\\x09b\\x0ac"},
      {"a NUL byte", std::string("x\0y", 3), "x\\x00y"},
      {"a byte-order mark",
       "\xEF\xBB\xBF"
       "1",
       "\\xef\\xbb\\xbf1"},
      {"letters beyond ASCII stay", "r\xC3\xA9sum\xC3\xA9", "r\xC3\xA9sum\xC3\xA9"},
      {"a C1 control character",
       "\xC2\x9B"
       "2J",
       "\\xc2\\x9b2J"},
      {"bytes that are not UTF-8", "\xFF\xC3(", "\\xff\\xc3("},
      {"an overlong form", "\xC0\xAF", "\\xc0\\xaf"},
      {"a backslash", "a\\b", "a\\\\b"},
      {"a huge word is cut", std::string(100000, 'x'),
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
      {"forty characters are not cut", std::string(40, 'y'),
       "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"},
  };
  for (const ExcerptCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Excerpt(c.text), c.excerpt);
  }
}

TEST(arguments, options_stand_anywhere_and_negative_values_are_values) {
  // The flag says where the words come from: true for the command line, false for a line of a
  // batch. The options here stand before, between and after other words, yet the values keep their
  // order.
  const WordsRead read =
      ReadWords({"--resolution", "0.1", "distance", "2", "--stats", "1", "-1"}, true);
  ASSERT_EQ(read.error, "");
  const Problem& problem = read.settings.problem;
  EXPECT_EQ(problem.resolution, "0.1");
  EXPECT_TRUE(problem.stats);
  EXPECT_EQ(problem.command, "distance");
  // "-1" begins like an option but is kept as a value, so a negative number reaches the solver and
  // is judged there.
  EXPECT_EQ(problem.values, (std::vector<std::string>{"2", "1", "-1"}));
  EXPECT_EQ(ReadWords({"--colour", "area"}, true).error, "unknown option '--colour' (see --help)");
  // --batch is a known option, so on a batch line it gets its own message and not the one for
  // unknown options.
  EXPECT_EQ(ReadWords({"--batch"}, false).error, "--batch is not for a batch line");
}

// `command_line` is passed on to ReadWords, and an empty `error` means the words are accepted. The
// rows stop at reading; nothing is solved or drawn.
struct WordsCase {
  const char* name;
  std::vector<std::string_view> words;
  bool command_line;
  const char* error;
};

// One rule for every command: each row is a word the program once ignored,
// misread or refused for one command and took for another.
TEST(arguments, one_rule_for_every_command_and_line) {
  const WordsCase cases[] = {
      {"an option after the values", {"area", "2", "1", "2.5", "--exact"}, true, ""},
      {"an option between the values of a line",
       {"distance", "2", "--stats", "1", "0.5"},
       false,
       ""},
      {"a diagram option after its values", {"diagram", "120", "80", "30", "--json"}, true, ""},
      {"a resolution that is no item, before --batch",
       {"--resolution", "0.5", "--batch"},
       true,
       "resolution '0.5' is not one of 0.1, 0.01, 0.001, 0.0001"},
      {"digits without exact",
       {"--digits", "5", "area", "2", "1", "2.5"},
       true,
       "--digits sets the digits of an --exact answer: add --exact"},
      {"hex without exact",
       {"--hex", "area", "2", "1", "2.5"},
       true,
       "--hex writes an --exact answer in hexadecimal: add --exact"},
      {"tolerance without exact",
       {"--tolerance", "1e-9", "distance", "2", "1", "1"},
       true,
       "--tolerance is for an --exact area: add --exact"},
      {"hex on a line without exact",
       {"--hex", "area", "2", "1", "2.5"},
       false,
       "--hex writes an --exact answer in hexadecimal: add --exact"},
      {"digits with exact", {"--digits", "5", "--exact", "area", "2", "1", "2.5"}, true, ""},
      {"svg twice",
       {"--svg", "a.svg", "--svg", "b.svg", "area", "2", "1", "2.5"},
       true,
       "--svg is given twice: a run draws one picture"},
      {"svg to standard output", {"--svg", "-", "area", "2", "1", "2.5"}, true, ""},
      {"an option word is never a file name",
       {"--svg", "--exact", "area", "2", "1", "2.5"},
       true,
       "--svg needs FILE, not the option word '--exact' (./--exact names a file so called)"},
      {"jobs without batch",
       {"--jobs", "4", "area", "2", "1", "2.5"},
       true,
       "--jobs sets the threads of a --batch: add --batch"},
      {"jobs without batch for diagram",
       {"diagram", "--jobs", "4", "120", "80", "30"},
       true,
       "--jobs sets the threads of a --batch: add --batch"},
      {"jobs of zero",
       {"--jobs", "0", "--batch"},
       true,
       "--jobs needs a whole number from 1 to 1024, not '0'"},
      {"jobs in an exponent",
       {"diagram", "--batch", "--jobs", "1e1"},
       true,
       "--jobs needs a whole number from 1 to 1024, not '1e1'"},
      {"jobs in hexadecimal",
       {"diagram", "--batch", "--jobs", "0x2"},
       true,
       "--jobs needs a whole number from 1 to 1024, not '0x2'"},
      {"the most jobs for the solver", {"--batch", "--jobs", "1024"}, true, ""},
      {"the most jobs for diagram", {"diagram", "--batch", "--jobs", "1024"}, true, ""},
      {"jobs on a batch line",
       {"--jobs", "2", "area", "2", "1", "2.5"},
       false,
       "--jobs is not for a batch line"},
      {"a diagram option for the solver",
       {"--json", "area", "2", "1", "2.5"},
       true,
       "--json goes with diagram, not area"},
      {"a solver option for diagram",
       {"diagram", "--exact", "120", "80", "30"},
       true,
       "--exact goes with area, distance, radius1 and radius2, not diagram"},
      {"a double dash ends the options", {"--stats", "--", "area", "2", "1", "2.5"}, true, ""},
      {"after a double dash an option word is a value",
       {"diagram", "--", "-1", "--json", "30"},
       true,
       ""},
      {"an unknown option is shown escaped",
       {"--col\x1bour"},
       true,
       "unknown option '--col\\x1bour' (see --help)"},
      {"help with a topic", {"help", "batch"}, true, ""},
  };
  // Comparing the full message also settles which complaint comes first: "--resolution 0.5
  // --batch" is refused for the resolution before any line is read.
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadWords(c.words, c.command_line).error, c.error);
  }
}

TEST(arguments, what_each_run_is) {
  EXPECT_EQ(ReadWords({"help", "batch"}, true).settings.kind, RunKind::kHelpTopic);
  // --help wins even when a complete problem stands before it.
  EXPECT_EQ(ReadWords({"area", "1", "1", "1", "--help"}, true).settings.kind, RunKind::kHelp);
  EXPECT_EQ(ReadWords({"--batch"}, true).settings.kind, RunKind::kBatch);
  EXPECT_EQ(ReadWords({"diagram", "--batch"}, true).settings.kind, RunKind::kDiagramBatch);
  const WordsRead diagram = ReadWords({"diagram", "120", "--svg", "-", "80", "30"}, true);
  EXPECT_EQ(diagram.settings.kind, RunKind::kDiagram);
  // The option and its file name are taken out, and the values around them close up in their
  // order. They are views, good as long as the words they came from; here those are literals.
  EXPECT_EQ(diagram.settings.values, (std::vector<std::string_view>{"120", "80", "30"}));
  ASSERT_EQ(diagram.settings.pictures.size(), 1u);
  EXPECT_EQ(diagram.settings.pictures[0].path, "-");
  // A batch line is a problem whatever its command: Solve names the unknown one.
  EXPECT_EQ(ReadWords({"help", "batch"}, false).settings.problem.command, "help");
}

// The words of a line by the plain rule, one character at a time.
std::vector<std::string> PlainWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : line) {
    // These three characters alone end a word. A newline, a NUL or another control character is
    // part of the word, which the fast splitter must match.
    if (c == ' ' || c == '\t' || c == '\r') {
      // An empty word is not stored, so a run of blanks, or blanks at either end, yields nothing.
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// SplitWords fills views that point into `line`; they are copied into strings so that the result
// can outlive it.
std::vector<std::string> SplitAsBatch(std::string_view line) {
  std::vector<std::string_view> views;
  SplitWords(line, views);
  return std::vector<std::string>(views.begin(), views.end());
}

// The batch looks at eight characters at a time: blanks and other control
// characters at every place in those eight, words longer than eight, and
// bytes past ASCII.
TEST(batch, splits_lines_at_spaces_tabs_and_carriage_returns) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(SplitAsBatch(" area\t2 1 \r"), (Words{"area", "2", "1"}));
  EXPECT_EQ(SplitAsBatch("distance 5.485588948200781 1.3515235098094662\t2.9676588358482503"),
            (Words{"distance", "5.485588948200781", "1.3515235098094662", "2.9676588358482503"}));
  // 0x01, 0x0B and 0x1F lie below the space in value but are no blanks. A test for "anything up to
  // a space" would split here.
  EXPECT_EQ(SplitAsBatch("abcdefg\x01hijklmnop\x0bq\x1f r"),
            (Words{"abcdefg\x01hijklmnop\x0bq\x1f", "r"}));
  EXPECT_EQ(SplitAsBatch("\xC3\xA9t\xC3\xA9\xFF\x80 \x7f!!!!!!!!"),
            (Words{"\xC3\xA9t\xC3\xA9\xFF\x80", "\x7f!!!!!!!!"}));
  EXPECT_EQ(SplitAsBatch(std::string(20, ' ')), Words{});
  // The length is given because of the NUL inside: 11 bytes of the first word, a space and "kl"
  // make 14.
  EXPECT_EQ(SplitAsBatch(std::string("ab\0cdefghij kl", 14)),
            (Words{std::string("ab\0cdefghij", 11), "kl"}));
  // The seed is fixed, so each run tries the same lines and a failure can be repeated.
  std::mt19937 random(23);
  const char alphabet[] = {' ', '\t', '\r', 'a', '7', '.', '\x01', '\x1f', '!', '\xff', '\0', '\n'};
  // Lengths run from 0 to 39, which covers empty lines, lines shorter than eight characters and
  // ends at different places within a group of eight.
  for (int i = 0; i < 20000; ++i) {
    std::string line(random() % 40, ' ');
    for (char& c : line) c = alphabet[random() % std::size(alphabet)];
    // Stops at the first difference and shows the line through Excerpt, since the raw bytes would
    // include control characters.
    ASSERT_EQ(SplitAsBatch(line), PlainWords(line)) << Excerpt(line);
  }
}

std::string RunBatchOn(const std::string& input, int& status) {
  const BatchRunOutput run = RunBatchOnText(input);
  status = run.result.status;
  return run.out;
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
  // At distance 3 = 2 + 1 the circles just touch, so the area is zero; that is an answer and not a
  // failure.
  EXPECT_EQ(RunBatchOn("area 1 1 1\narea 2 1 3\n", status), " 1.228\n 0.000\n");
  EXPECT_EQ(status, kExitOk);
}

TEST(batch, long_lines_marks_and_stats_are_answered_line_by_line) {
  Problem defaults;
  defaults.stats = true;
  const BatchRunOutput run = RunBatchOnText(
      "\xEF\xBB\xBF"
      "distance 2 1 0.522\n" +
          std::string(kMaxLineBytes + 1, 'x') + "\n" + "radius2 2 0.5 13\n" +
          std::string(kMaxLineBytes, ' ') + "\n" + "area 2 1 2.5\r\n",
      defaults);
  EXPECT_EQ(run.out,
            " 2.500\n"
            "line 2: line too long (more than 4096 bytes)\n"
            "???\n"
            " 0.522\n");
  EXPECT_EQ(run.err,
            "line 1: passes: 1502 accepted: 1501\n"
            "line 3: passes: 1000 accepted: 1000\n");
  EXPECT_EQ(run.result.status, kExitNoRadius);
  EXPECT_EQ(run.result.failure, "");
}

// Lines of every kind, many times over, so that blocks of lines end at
// every kind and the threads finish out of order.
std::string MixedLines(int count) {
  const char* kinds[] = {
      "area 2 1 2.5",
      "--resolution 0.1 distance 2 1 0.522",
      "distance 2 1 4",
      "radius2 2 2.5 0.522",
      "# a comment",
      "",
      "area x 1 1",
      "radius2 2 0.5 13",
      "--exact distance 1 1 1.5",
      "--stats radius1 1 2.5 0.522",
      "area 1E1700 1.5E1700 1E1700",
      "volume 1 1 1",
  };
  std::string text;
  for (int i = 0; i < count; ++i) {
    // 7 has no factor in common with the 12 kinds, so the steps reach all of them, and i / 13
    // shifts the pattern so that it does not simply repeat. For i = 0, 1, 2 the rows are 0, 7 and
    // 2; for i = 13 it is (91 + 1) % 12 = 8.
    text += kinds[(i * 7 + i / 13) % std::size(kinds)];
    if (i % 997 == 0) text += std::string(kMaxLineBytes + 10, 'z');
    text += '\n';
  }
  return text;
}

TEST(batch, any_number_of_jobs_gives_the_same_answers_in_input_order) {
  const std::string input = MixedLines(30000);
  // The run with one job is the reference for the others.
  const BatchRunOutput one = RunBatchOnText(input, Problem{}, 1);
  // The comment and the blank line are the two kinds out of twelve without output, so about 25000
  // lines are expected. This and the search below make sure that the runs are not equal merely
  // because little was written.
  ASSERT_GT(std::count(one.out.begin(), one.out.end(), '\n'), 20000);
  for (const char* answer : {"line too long", "???", "No solution found", "overflow", "2.5"}) {
    EXPECT_NE(one.out.find(answer), std::string::npos) << answer;
  }
  for (const int jobs : {2, 3, 8, 16}) {
    SCOPED_TRACE(jobs);
    const BatchRunOutput many = RunBatchOnText(input, Problem{}, jobs);
    // Compared inside EXPECT_TRUE because a failed EXPECT_EQ would print both outputs in full.
    EXPECT_TRUE(many.out == one.out) << "the answers differ";
    EXPECT_EQ(many.err, one.err);
    EXPECT_EQ(many.result.status, one.result.status);
  }
}

TEST(batch, a_failed_read_or_write_stops_with_status_6) {
#ifdef _WIN32
  GTEST_SKIP() << "needs a directory descriptor and /dev/full";
#else
  // A directory can be opened for reading, but reading its bytes fails; /dev/full can be opened
  // for writing, but takes none. So both errors come up in the middle of a run and not when the
  // files are opened.
  const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
  const int null = ::open("/dev/null", O_WRONLY);
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(directory, 0);
  ASSERT_GE(null, 0);
  ASSERT_GE(full, 0);
  // One job and several are both tried, since an error met by one thread has to end the whole run
  // with the same status and message.
  for (const int jobs : {1, 4}) {
    SCOPED_TRACE(jobs);
    const BatchResult read =
        RunSolverBatch(BatchStreams{directory, null, null, {}}, Problem{}, jobs);
    EXPECT_EQ(read.status, kExitIo);
    EXPECT_EQ(read.failure, "cannot read the problems: Is a directory");
  }
  std::FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  std::fputs("area 2 1 2.5\n", in);
  // The batch reads the descriptor, not the FILE, so text still in the stream's buffer would be
  // missing from its input.
  std::fflush(in);
  // Both runs share the descriptor and its position, and the first leaves it at the end. Without
  // going back to the start the second would find no problem, write nothing and see no error.
  for (const int jobs : {1, 4}) {
    SCOPED_TRACE(jobs);
    ::lseek(fileno(in), 0, SEEK_SET);
    const BatchResult write =
        RunSolverBatch(BatchStreams{fileno(in), full, null, {}}, Problem{}, jobs);
    EXPECT_EQ(write.status, kExitIo);
    EXPECT_EQ(write.failure, "cannot write the answers: No space left on device");
  }
  std::fclose(in);
  for (const int fd : {directory, null, full}) ::close(fd);
#endif
}

}  // namespace

namespace {

TEST(help, the_usage_fits_one_screen_and_names_every_topic) {
  const std::string_view usage = UsageText();
  std::size_t lines = 0;
  // Steps from newline to newline, counting lines in the loop's own increment. If the last line
  // had no newline, `end` would be npos; the assertion stops the test before `end + 1` could wrap
  // to 0 and start over.
  for (std::size_t start = 0; start < usage.size(); ++lines) {
    const std::size_t end = usage.find('\n', start);
    ASSERT_NE(end, std::string_view::npos) << "the usage ends in a newline";
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    start = end + 1;
  }
  // 24 lines of 80 columns is the classic terminal screen.
  EXPECT_LE(lines, 24u);
  for (const CommandInfo& command : kCommands) {
    // The name must begin a line, indented by two spaces and followed by one, so a mention in
    // running text or inside a longer word does not count.
    EXPECT_NE(usage.find("\n  " + std::string(command.name) + " "), std::string_view::npos)
        << command.name;
  }
  for (const HelpTopic& topic : HelpTopics()) {
    SCOPED_TRACE(topic.name);
    // Addresses are compared, not texts: the lookup must return the entry of the same table that
    // HelpTopics lists.
    EXPECT_EQ(FindHelpTopic(topic.name), &topic);
    EXPECT_NE(usage.find(topic.name), std::string_view::npos) << "the usage lists the topic";
    EXPECT_TRUE(topic.text.ends_with('\n'));
  }
  // An unknown topic gives a null pointer, so a caller has to check before using the result.
  EXPECT_EQ(FindHelpTopic("nothing"), nullptr);
}

}  // namespace
