/*
 * Keeps the command line's help as string literals and hands out views of it. kUsage is the
 * one-screen summary and is returned alone; the longer texts hang on the rows of kTopics, which
 * HelpTopics exposes whole for listing and FindHelpTopic searches by name. Nothing here changes
 * state, so the calls may come in any order. The texts restate limits, option names and exit
 * statuses that other code decides, so a change there needs the matching sentence changed here.
 */
#include "cli/help.h"

#ifdef LENSCALC_DIAGRAMS
#include "cli/diagram_command.h"
#endif

namespace {

// The text is exactly 24 lines long, the most that cli/help.h promises, so a line for a new option
// has to take the place of another. The samples on the right are meant to be typed; one that ends
// in "..." leaves the rest to the reader. The --digits sample writes 0.522419, the first six
// digits of the area 0.5224193020631073789 shown in kExact.
constexpr std::string_view kUsage =
    "Usage: lenscalc-cli [OPTION...] COMMAND V1 V2 V3\n"
    "       lenscalc-cli [OPTION...] --batch < PROBLEMS\n"
    "       lenscalc-cli help [TOPIC] | --help | --version\n"
    "\n"
    "Commands: the unknown, then three known values\n"
    "  area R1 R2 D       the shared area          lenscalc-cli area 2 1 2.5\n"
    "  distance R1 R2 A   the distance             lenscalc-cli distance 2 1 0.522\n"
    "  radius1 R2 D A     radius 1                 lenscalc-cli radius1 1 2.5 0.522\n"
    "  radius2 R1 D A     radius 2                 lenscalc-cli radius2 2 2.5 0.522\n"
    "  diagram S1 S2 O    circles from set sizes   lenscalc-cli diagram 120 80 30\n"
    "\n"
    "Options, before or after the values (-- ends them):\n"
    "  --resolution R  step 0.1 to 0.0001 (0.001)  --resolution 0.0001 distance ...\n"
    "  --stats         pass counts on stderr       --stats distance 2 1 0.522\n"
    "  --max-steps N   give up a search, exit 5    --max-steps 100000 distance ...\n"
    "  --exact         to the last bit, no steps   --exact distance 1 1 1.5\n"
    "  --digits N      digits of an exact answer   --exact --digits 6 area 2 1 2.5\n"
    "  --hex           exact answer in hex, C99    --exact --hex area 2 1 2.5\n"
    "  --tolerance REL an area REL above the most  --exact --tolerance 1e-15 ...\n"
    "  --svg FILE      the picture as SVG (- out)  --svg lens.svg area 2 1 2.5\n"
    "  --batch         one problem a line          --batch < problems.txt\n"
    "  --jobs N        batch threads (all CPUs)    --batch --jobs 4 < problems.txt\n"
    "Exit: 0 solved, 1 no solution, 2 usage, 3 fault, 4 ???, 5 gave up, 6 I/O.\n"
    "Details: lenscalc-cli help batch|exact|svg|diagram|status; man lenscalc-cli\n";

// The options named for a line must match the rows marked kOnLine in cli/options.cpp, and the
// "line N: " prefix is the one AppendBatchMessages writes. The backslash in the printf sample is
// doubled so that the reader sees \n, which printf turns into a line break. The sample's second
// problem fails because it asks for a shared area of 4, while the smaller circle, of radius 1,
// covers only about 3.14.
constexpr std::string_view kBatch =
    "lenscalc-cli --batch reads one problem a line from standard input and\n"
    "writes one answer a line to standard output, in the order of the lines:\n"
    "\n"
    "  $ printf 'area 2 1 2.5\\ndistance 2 1 4\\n' | lenscalc-cli --batch\n"
    "   0.522\n"
    "  No solution found\n"
    "\n"
    "A line is a command and its values, and may have its own options, before\n"
    "or after the values: --resolution, --stats, --exact, --digits, --hex,\n"
    "--tolerance, --max-steps. Options on the command line are every line's\n"
    "defaults. Blank lines and lines starting with # are skipped but counted.\n"
    "A line that is not a problem is answered \"line N: MESSAGE\"; a line\n"
    "longer than 4096 bytes is answered \"line N: line too long\" and skipped.\n"
    "The input is UTF-8 or UTF-16 with its byte-order mark (Notepad's\n"
    "\"Unicode\"); lines end in LF or CRLF. With --stats a search's counts go\n"
    "to standard error as \"line N: passes: P accepted: A\".\n"
    "\n"
    "--jobs N solves on N threads, 1 to 1024 (default: one per processor this\n"
    "process may use); the answers come in input order, the same bytes\n"
    "whatever N. Memory stays small whatever the input. Before\n"
    "the solver waits for more input it writes every answer it has, so a\n"
    "program can write one line and read its answer. A batch stops at once\n"
    "when its output cannot be written (a reader that has gone, a full disk):\n"
    "exit 6 with the reason on standard error. On SIGINT, SIGTERM or SIGHUP it\n"
    "stops reading, writes every answer already computed as whole lines and\n"
    "exits 128 + the signal's number. Otherwise it exits with the highest\n"
    "status of its lines. diagram --batch reads and answers by the same\n"
    "rules (lenscalc-cli help diagram).\n";

// The 21 is kMaxRoundTripDigits; the static_assert in cli/options.cpp guards the --digits message,
// so this text must be changed by hand along with it. The quoted ranges suit radii 2 and 1: the
// small circle lies inside up to the distance 2 - 1 = 1, and the circles are apart from 2 + 1 = 3
// on.
constexpr std::string_view kExact =
    "lenscalc-cli --exact solves to the last bit of an 80-bit extended real\n"
    "instead of by steps. It reads each value, decimal of any length or\n"
    "hexadecimal (0x1.8p1), to the nearest extended real, and writes the\n"
    "shortest text that reads back to the answer (at most 21 significant\n"
    "digits), fixed from 0.0001 to below 1E15, else with an exponent;\n"
    "--digits N writes N significant digits (1 to 21), --hex the C99\n"
    "hexadecimal form, every bit:\n"
    "\n"
    "  $ lenscalc-cli --exact area 2 1 2.5\n"
    "  0.5224193020631073789\n"
    "\n"
    "Where a whole range of values fits, the range is written with status 0:\n"
    "\"0 to 1\" (for the area of the whole smaller circle, every distance at\n"
    "which it lies inside the larger) or \"3 or more\" (for the area 0, every\n"
    "distance keeping the circles apart); likewise for a radius. With --svg\n"
    "the picture shows the end of the range where the circles touch.\n"
    "Radii must be positive and the distance not negative, and a value must\n"
    "lie inside the extended range (status 2); an answer beyond that range is\n"
    "status 3 with the reason; an impossible area is status 1\n"
    "with the reason, by how much it exceeds the most the circles can share\n"
    "and what that most is; --tolerance REL takes an area within REL of it\n"
    "above that most as that most, and says so. --exact may also start a\n"
    "--batch line.\n";

// With --svg - the answer moves to standard error because the two would otherwise mix in one
// stream and the picture would no longer be valid SVG.
constexpr std::string_view kSvg =
    "lenscalc-cli --svg FILE writes the picture of the solved problem as SVG:\n"
    "the two circles as the window draws them, circle 1 on the left, the line\n"
    "between the centres, the red centre marks and the shared lens shaded, on\n"
    "a 292 x 144 view box. --svg - writes the picture to standard output and\n"
    "the answer to standard error.\n"
    "\n"
    "  $ lenscalc-cli --svg lens.svg area 2 1 2.5\n"
    "   0.522\n"
    "\n"
    "A file is written whole or not at all: to a temporary file in the same\n"
    "folder, renamed over FILE once complete, so a failed write leaves an\n"
    "existing FILE as it was (exit 6, with the system's reason). A link is\n"
    "followed to the file it names; a device or a FIFO is written into, never\n"
    "replaced; a folder is refused. Other names (hard links) of FILE keep the\n"
    "old picture. Without a solution no file is written and standard error\n"
    "says why. The picture uses 32-bit pixels: a problem whose picture would\n"
    "reach past them (a distance more than about 37 million times the larger\n"
    "radius) is refused with exit 3 instead of drawing circles in the wrong\n"
    "places; so are two radii of 0.\n";

// kUsage repeats these statuses on one line, so the two lists must agree. A batch whose lines end
// in 0, 1 and 2 exits with 2, which hides the 1. For a signal the number is added to 128: SIGINT
// is 2 and gives 130, SIGTERM is 15 and gives 143.
constexpr std::string_view kStatus =
    "Exit statuses of lenscalc-cli:\n"
    "  0  solved\n"
    "  1  no solution (\"No solution found\", \"No solution\")\n"
    "  2  usage error, a value that is not a number or is out of range, a\n"
    "     batch line that is not a problem (\"line N: ...\"), or a diagram\n"
    "     picture the build does not draw (PNG and PDF on Windows)\n"
    "  3  arithmetic fault (\"Floating point overflow.\"), in the solving or in\n"
    "     the picture (two radii of 0, pixels past 32 bits), or an --exact\n"
    "     answer outside the extended range\n"
    "  4  the radius search ended without a radius (\"???\")\n"
    "  5  a step search gave up after --max-steps passes (2^28 by default,\n"
    "     a minute or more), or was refused at once as needing more\n"
    "  6  a read or a write failed: the problems, the answers, the picture\n"
    "     (a full disk, a closed output, a reader that has gone)\n"
    "A batch exits with the highest status among its lines, or 6 at once;\n"
    "one a signal stopped exits 128 + the signal's number (130 for SIGINT).\n";

// Names must stay unique, since FindHelpTopic stops at the first match, and the last line of
// kUsage spells them out by hand. The diagram row stands under the same condition as the include
// above, because kDiagramHelp is declared only there.
const HelpTopic kTopics[] = {
    {"batch", "many problems, one a line, on every core", kBatch},
    {"exact", "answers to the last bit, and ranges of answers", kExact},
    {"svg", "the picture of a problem as an SVG file", kSvg},
#ifdef LENSCALC_DIAGRAMS
    {"diagram", "area-proportional diagrams of two or three sets", kDiagramHelp},
#endif
    {"status", "what each exit status means", kStatus},
};

}  // namespace

std::string_view UsageText() noexcept { return kUsage; }

std::span<const HelpTopic> HelpTopics() noexcept { return kTopics; }

// Compares whole names, case included: "svg" finds its row, "SVG" and "sv" do not. The result
// points into kTopics, so the caller must not delete it.
const HelpTopic* FindHelpTopic(std::string_view name) noexcept {
  for (const HelpTopic& topic : kTopics) {
    if (topic.name == name) return &topic;
  }
  // Also reached for "diagram" in a build without LENSCALC_DIAGRAMS, so a caller has to test for
  // null first.
  return nullptr;
}
