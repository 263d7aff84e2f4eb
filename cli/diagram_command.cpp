/*
 * Runs the diagram command from settings that are already parsed, and holds its help text. The
 * requested picture formats are checked against the build before any work starts; a batch then
 * goes to RunDiagramBatch, while a single problem is solved, laid out once and answered as text or
 * JSON. That one layout feeds both the explanation and the picture files, so the two describe the
 * same drawing. Errors are printed where they occur and come back as exit statuses; once there is
 * an answer, the highest status wins.
 */
#include "cli/diagram_command.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "cli/diagram_lines.h"
#include "cli/diagram_pieces.h"
#include "cli/diagram_problem.h"
#include "cli/message.h"
#include "cli/solver.h"
#include "cli/system_io.h"
#include "diagram/diagram_answer.h"
#include "diagram/diagram_layout.h"
#include "diagram/diagram_solve.h"

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what lets other files link to this one. The text is a single literal
// joined from its pieces, so each line needs its own "\n". It restates option names, limits,
// defaults and statuses that are set in code, so a change to one of those needs a change here too.
const char* const kDiagramHelp =
    "Usage: lenscalc-cli diagram [OPTIONS] SIZE1 SIZE2 OVERLAP\n"
    "       lenscalc-cli diagram [OPTIONS] NAME=SIZE... (two or three sets)\n"
    "       lenscalc-cli diagram --batch [OPTIONS] [--out-dir DIR] < sizes.txt\n"
    "\n"
    "The two circles of an area-proportional diagram: SIZE1 and SIZE2 are the\n"
    "sizes of two sets (areas in any unit; counts will do), OVERLAP the size\n"
    "they share. Circle i has radius sqrt(SIZEi / pi); circle 1 is centred at\n"
    "(0, 0), circle 2 at (d, 0), d solved to the last bit of an extended real.\n"
    "The answer gives the radii, the distance, the centres, the points where\n"
    "the circles meet, the overlap the circles really have and its relative\n"
    "difference to OVERLAP (residual), and the case:\n"
    "  lens    0 < OVERLAP < the smaller size: the circles cross\n"
    "  nested  OVERLAP = the smaller size: any distance from 0 to |r1 - r2|\n"
    "          fits; drawn touching from inside\n"
    "  apart   OVERLAP = 0: any distance from r1 + r2 up fits; drawn touching\n"
    "          from outside, or --gap G apart\n"
    "  equal   equal sizes and OVERLAP the same: one circle\n"
    "An OVERLAP above the smaller size has no solution (status 1); a size\n"
    "that is not a positive finite number, or a negative OVERLAP, is status 2.\n"
    "JSON keys: case, r1, r2, d, centre1, centre2, points, overlap, residual,\n"
    "d_range ([low, high], high null without end), sizes, labels; with\n"
    "--explain condition, shift_up, shift_down, notes.\n"
    "\n"
    "Sets by name, as venn.js takes them: A=120 B=80 C=60 'A&B=30' 'A&C=20'\n"
    "'B&C=10' 'A&B&C=5'. Sizes are inclusive (A is all of set A, A&B all that\n"
    "A and B share); with --disjoint they are the regions (A only in A, A&B in\n"
    "A and B but not C), as matplotlib-venn and eulerr take them. A\n"
    "combination left out is 0; every set needs a word of its own (C=0 for an\n"
    "empty one). Inconsistent sizes (A&B&C above A&B, A&B above B, a region\n"
    "below 0) are status 2, naming the word. Two named sets are solved as\n"
    "above, the names their labels. Three sets have seven regions and six\n"
    "free lengths, so the circles are the best fit: every non-empty region\n"
    "keeps at least a tenth of its share, an empty one gets no area where the\n"
    "circles allow it, and the answer gives each circle, each region's asked\n"
    "and fitted size (disjoint, in the input's units), diagError (the largest\n"
    "difference of fitted and asked shares of the union) and stress\n"
    "(venneuler's). JSON keys: sets, circles ({set, x, y, r}), regions\n"
    "({sets, asked, fitted}), diagError, stress, notes.\n"
    "\n"
    "Options, before or after the values (-- ends them, so -- -1 2 3 is\n"
    "three values):\n"
    "  --json           one JSON object (in a batch, one a line)\n"
    "  --disjoint       NAME=SIZE words give the disjoint regions\n"
    "  --explain        the condition (how much d moves for 1 % more or less\n"
    "                   overlap) and what the picture cannot show at its size\n"
    "  --gap G          circles that share nothing are drawn G apart (units of\n"
    "                   the radii)\n"
    "  --svg FILE, --png FILE, --pdf FILE, --tikz FILE\n"
    "                   write the picture (TikZ: a tikzpicture for LaTeX); each\n"
    "                   file is written whole or not at all (status 6 if not);\n"
    "                   - writes it to standard output, the answer then going\n"
    "                   to standard error\n"
    "                   PNG and PDF are drawn with cairo; a build without it\n"
    "                   (the Windows one) refuses them with status 2\n"
    "  --labels A,B     the sets' names, drawn above their circles (the text\n"
    "                   after the first comma is the second name)\n"
    "  --percent        region sizes as shares of the union of the two sets\n"
    "  --size W         the picture's width in pixels (default 480)\n"
    "  --dpi D          pixels per inch (default 96): sets the text size and the\n"
    "                   physical size of SVG, PDF and TikZ\n"
    "  --scale U        U units of the radii's length per inch, so that\n"
    "                   pictures of separate runs compare (default: fit --size)\n"
    "  --batch          one problem a line from standard input, [NAMES] SIZE1\n"
    "                   SIZE2 OVERLAP, NAMES as for --labels, or NAME=SIZE words;\n"
    "                   answers one a line: CASE R1 R2 D OVERLAP RESIDUAL, for\n"
    "                   three sets fit DIAGERROR STRESS X1 Y1 R1 X2 Y2 R2 X3 Y3\n"
    "                   R3, or \"line N: reason\"\n"
    "  --out-dir DIR    with --batch: one picture a line in DIR, named by the\n"
    "                   line's NAMES (\"A-B.svg\") or its number (\"7.svg\"), all on\n"
    "                   one scale (the widest diagram fills --size) unless --scale\n"
    "                   (a name used before, or one differing from it only in\n"
    "                   case, gets \"-N\" for line N; CON, NUL and Windows' other\n"
    "                   device names get a '_': \"CON_.svg\")\n"
    "  --format LIST    with --out-dir: svg, png, pdf, tikz, comma-separated\n"
    "                   (default svg)\n"
    "  --jobs N         with --batch: solve and draw on N threads, 1 to 1024\n"
    "                   (default one per processor this process may use); the\n"
    "                   answers keep the input's order, the same bytes whatever N\n"
    "\n"
    "A batch reads and answers by the rules of lenscalc-cli help batch: UTF-8\n"
    "or UTF-16 input, lines up to 4096 bytes, whole lines after a signal.\n"
    "\n"
    "Examples:\n"
    "  lenscalc-cli diagram 120 80 30\n"
    "  lenscalc-cli diagram A=120 B=80 C=60 'A&B=30' 'A&C=20' 'B&C=10' 'A&B&C=5' --png abc.png\n"
    "  lenscalc-cli diagram --labels Cats,Dogs --png cd.png --explain 120 80 30\n"
    "  lenscalc-cli diagram --batch --json --out-dir pics --format svg,pdf < sizes.txt\n";

namespace {

// The answer goes to standard output, or to standard error when a picture does.
int WriteAnswer(const std::string& text, bool picture_on_stdout) {
  // With a picture on standard output, the answer would corrupt the picture's bytes there, so it
  // goes to descriptor 2. The result of that write is dropped: it does not change the exit status,
  // which then depends on the pictures alone.
  if (picture_on_stdout) {
    static_cast<void>(WriteAll(2, text));
    return kExitOk;
  }
  // WriteAll gives 0 for success or an error number, which strerror turns into the message's text.
  if (const int error = WriteAll(1, text); error != 0) {
    Complain(std::string("cannot write to standard output: ") + std::strerror(error));
    return kExitIo;
  }
  return kExitOk;
}

// Solves and answers one problem, then writes its pictures. An unsolved problem returns early with
// its own status, before any layout, answer or file is made.
int RunOne(const Settings& settings) {
  const DiagramSettings& d = settings.diagram;
  const DiagramProblem p = SolveDiagramWords(settings.values, d, StyleOf(d));
  if (!p.error.empty()) {
    // An error marked answer_words is printed exactly as it stands, with only a newline added;
    // other errors go through Complain like the rest of the command's messages.
    if (p.answer_words) {
      static_cast<void>(WriteAll(2, p.error + "\n"));
    } else {
      Complain(p.error);
    }
    return p.status;
  }
  // nullopt means there is no scale shared with other diagrams, unlike in a batch where a common
  // one can be passed. The layout is needed even when no picture is asked for, because the
  // explanation reads it.
  const DiagramLayout layout = LayOutProblem(p, ProblemScale(d, p, std::nullopt));
  std::optional<DiagramExplanation> e;
  // The explanation covers only the two-circle result in p.two. When p.sets is filled, e stays
  // empty and the answer functions get a null pointer, even with --explain.
  if (d.explain && !p.sets) e = ExplainDiagram(p.two, layout);
  const DiagramExplanation* ep = e ? &*e : nullptr;
  const std::string answer = d.json ? ProblemJson(p, ep) : ProblemText(p, ep);
  bool picture_on_stdout = false;
  // One "-" among the targets is enough to divert the answer, and this must be known before the
  // answer is written, so all targets are scanned first.
  for (const PictureTarget& target : settings.pictures) picture_on_stdout |= target.path == "-";
  // The answer is written before the pictures, so a file that cannot be written does not cost the
  // user the numbers.
  int status = WriteAnswer(answer + "\n", picture_on_stdout);
  for (const PictureTarget& target : settings.pictures) {
    const PictureOutcome written = WriteProblemPicture(target.format, target.path, p, layout);
    // A failed target does not stop the loop: the remaining files are still tried. The status only
    // ever rises, so an answer with 0, a file that fails with 6 and a second file that succeeds
    // end in 6.
    if (!written.reason.empty()) {
      Complain(written.reason);
      status = std::max(status, written.status);
    }
  }
  return status;
}

}  // namespace

int RunDiagram(const Settings& settings) {
  // Formats come from two places, the --format list and the single picture options, and both are
  // gathered into a copy since settings is const. Refusing here, before standard input is read or
  // anything is solved, means an unavailable format leaves no answers or files half done.
  std::vector<PictureFormat> asked = settings.diagram.formats;
  for (const PictureTarget& target : settings.pictures) asked.push_back(target.format);
  for (const PictureFormat f : asked) {
    if (const std::string refused = UnavailableFormat(f); !refused.empty()) {
      Complain(refused);
      return kExitUsage;
    }
  }
  return settings.kind == RunKind::kDiagramBatch ? RunDiagramBatch(settings) : RunOne(settings);
}
