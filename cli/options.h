// The command line's one option table: every option of every command, the
// words it takes, where it may stand, and the one rule for reading words.
//
// The rule, for every command and for every batch line alike:
//   - a word that starts with "--" is an option, wherever it stands, before
//     the command or after its values; "--" ends the options, and every word
//     after it is a value ("diagram -- -1 80 30");
//   - any other word is the command (the first one) or a value, so "-1" is
//     a value where a value is expected;
//   - an option's value is the next word and is never itself an option word:
//     "--svg --exact" is refused ("./--exact" names a file called so);
//   - an option that does not go with the command, or needs another option
//     (--jobs needs --batch; --digits, --hex and --tolerance need --exact),
//     is refused with the reason, as is an option given where it means
//     nothing.
//   {"area", "2", "1", "2.5", "--exact"} -> the exact area
//   {"--colour"} -> "unknown option '--colour' (see --help)"
//   {"--json", "area", "2", "1", "2.5"} -> "--json goes with diagram, not area"
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/solver.h"
#include "numeric/extended.h"

// The most threads --jobs accepts, for every command.
inline constexpr int kMaxJobs = 1024;

enum class PictureFormat { kSvg, kPng, kPdf, kTikz };
inline constexpr const char* kPictureExtensions[] = {"svg", "png", "pdf", "tikz"};

// A picture option and its target: a file name, or "-" for standard output.
struct PictureTarget {
  PictureFormat format = PictureFormat::kSvg;
  std::string path;
};

// The diagram's own settings.
struct DiagramSettings {
  bool json = false;
  bool explain = false;
  bool percent = false;
  bool disjoint = false;  // --disjoint: NAME=SIZE words give disjoint regions
  Extended gap = 0;
  std::optional<Extended> scale;       // --scale: units of the radii's length per inch
  double width = 0;                    // --size; 0 for the default
  double dpi = 0;                      // --dpi; 0 for the default
  std::optional<std::string> labels;   // --labels A,B as given
  std::string out_dir;                 // --out-dir DIR
  std::vector<PictureFormat> formats;  // --format LIST; empty for svg
};

enum class RunKind {
  kProblem,       // one problem of the solver: settings.problem
  kBatch,         // the solver's batch
  kDiagram,       // one diagram: settings.values
  kDiagramBatch,  // the diagram's batch
  kHelp,          // --help, or diagram --help (settings.problem.command "diagram")
  kHelpTopic,     // "help [TOPIC]": settings.values holds the topic, if any
  kVersion,
};

struct Settings {
  RunKind kind = RunKind::kProblem;
  // The solver's settings; for kProblem its command and values too, and for
  // kBatch every line's defaults.
  Problem problem;
  DiagramSettings diagram;
  std::vector<std::string_view> values;  // the words after the command (diagram, help)
  std::vector<PictureTarget> pictures;   // --svg FILE and the like, in order
  int jobs = 0;  // --jobs N; when not given, the processors this process may use
};

// Reads the command line's words (after the program's name). Returns "" and
// fills `settings`, or the one-line reason the words are refused (exit 2).
std::string ReadCommandLine(std::span<const std::string_view> words, Settings& settings);

// Reads a solver batch line's words into `problem`, which holds the
// command line's settings as its defaults; the options a line may have are
// --resolution, --stats, --exact, --digits, --hex, --tolerance and
// --max-steps. Returns "" or the reason the line is not a problem.
//   {"--resolution", "0.1", "area", "2", "1", "2.5"} -> "", resolution "0.1"
//   {"area", "2", "1", "2.5", "--exact"} -> "", exact set
//   {"--batch"} -> "--batch is not for a batch line"
std::string ReadProblemLine(std::span<const std::string_view> words, Problem& problem);
