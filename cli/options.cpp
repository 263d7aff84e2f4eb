/*
 * Turns the words of a command line, or of one batch line, into settings, and answers with an
 * error text that is empty on success. Both entry points first let PlanWords find the command and
 * the end of the options, then let ApplyWords look each option up in kOptions and run its
 * function, which stores the value through a Reading. Checks that relate options to each other
 * come afterwards, since options may stand in any order. The plan and the application must agree
 * on which words are option values, or a value would be taken for the command.
 */
#include "cli/options.h"

#include <charconv>
#include <cmath>

#include "cli/excerpt.h"
#include "cli/message.h"
#include "cli/system_io.h"
#include "numeric/exact_number.h"
#include "numeric/round_trip_text.h"

namespace {

// Where an option may stand.
enum Scope : unsigned {
  kForSolver = 1,   // area, distance, radius1, radius2 and their --batch
  kForDiagram = 2,  // diagram and its --batch
  // A bit of its own, because --batch, --jobs and --svg suit a solver's command line but not a
  // single line of a batch.
  kOnLine = 4,      // on a solver batch line
};

// What was given, for the checks that relate options to each other.
struct Given {
  // These record that an option was typed, which the stored value cannot show when it equals the
  // default.
  bool batch = false;
  bool jobs = false;
  bool digits = false;
  bool hex = false;
  bool tolerance = false;
};

// What an option's function may write to. The references must outlive it: for a command line the
// problem is the one inside the settings, for a batch line it is the caller's own.
struct Reading {
  Settings& settings;
  Problem& problem;
  Given given;
};

using Apply = std::string (*)(std::string_view value, Reading& r);

// A non-empty `value` is also what makes an option consume the next word, in PlanWords and
// ApplyWords alike. `apply` returns an error text, or an empty one when the value was taken.
struct OptionRow {
  std::string_view name;
  std::string_view value;  // what the value is, for messages; empty for a flag
  unsigned scope;
  Apply apply;
};

// A whole number from `low` to `high`, written as plain digits.
template <class Number>
bool ReadWhole(std::string_view word, Number low, Number high, Number& number) {
  Number value = 0;
  // from_chars accepts neither a leading space nor a plus sign, and reports a number too large for
  // the type as an error. The test of `end` refuses trailing text such as "12x". `number` is set
  // only on success, so a refused word leaves the default in place.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return false;
  if (value < low || value > high) return false;
  number = value;
  return true;
}

std::string NotValue(std::string_view option, std::string_view needs, std::string_view value) {
  return std::string(option) + " needs " + std::string(needs) + ", not " + Quoted(value);
}

std::string ResolutionItemsText() {
  std::string text;
  for (const std::string_view item : kResolutionItems) {
    if (!text.empty()) text += ", ";
    text += item;
  }
  return text;
}

std::optional<Extended> Positive(std::string_view text) {
  const std::optional<Extended> v = ReadExactNumber(text);
  // Written as !(v > 0) so that a NaN, which fails every comparison, is refused as well.
  if (!v || !std::isfinite(*v) || !(*v > 0)) return std::nullopt;
  return v;
}

// Splits at the commas: "svg,pdf" gives two formats. An empty list, a trailing comma or a space
// after a comma makes a word that matches no extension, and the whole text is refused. A repeated
// format is kept twice, and after a refusal `formats` may hold the words read so far.
bool ReadFormats(std::string_view text, std::vector<PictureFormat>& formats) {
  formats.clear();
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view word = text.substr(0, comma);
    bool known = false;
    for (int i = 0; i < 4; ++i) {
      if (word == kPictureExtensions[i]) {
        // The index becomes the enum value, so kPictureExtensions must list its four names in the
        // order of PictureFormat.
        formats.push_back(static_cast<PictureFormat>(i));
        known = true;
      }
    }
    if (!known) return false;
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

std::string AddPicture(PictureFormat format, std::string_view path, Reading& r) {
  if (path.empty()) return "a picture needs a file name, or - for standard output";
  // Pictures are only collected here; how many are allowed depends on the command and is checked
  // in ReadCommandLine.
  r.settings.pictures.push_back(PictureTarget{format, std::string(path)});
  return "";
}

// A number option of the diagram's pictures, from 1 to `high`.
std::string PictureNumber(std::string_view name, std::string_view v, double high, double& target) {
  const std::optional<Extended> n = Positive(v);
  // The limits are tested on the extended value, before it is narrowed to double, so rounding
  // cannot bring a number just past the limit back inside.
  if (!n || *n < 1 || *n > high) {
    return NotValue(name, "a number from 1 to " + std::to_string(static_cast<int>(high)), v);
  }
  target = static_cast<double>(*n);
  return "";
}

constexpr std::string_view kDigitsNeed = "a whole number from 1 to 21";
static_assert(kMaxRoundTripDigits == 21, "the --digits message names the most digits");

const OptionRow kOptions[] = {
    {"--resolution", "R", kForSolver | kOnLine,
     [](std::string_view v, Reading& r) -> std::string {
       // 0 is the answer for a text that is not one of the offered resolutions.
       if (ResolutionDecimals(v) == 0) {
         return "resolution " + Quoted(v) + " is not one of " + ResolutionItemsText();
       }
       r.problem.resolution.assign(v);
       return "";
     }},
    {"--stats", "", kForSolver | kOnLine,
     [](std::string_view, Reading& r) -> std::string {
       r.problem.stats = true;
       return "";
     }},
    {"--exact", "", kForSolver | kOnLine,
     [](std::string_view, Reading& r) -> std::string {
       r.problem.exact = true;
       return "";
     }},
    {"--digits", "N", kForSolver | kOnLine,
     [](std::string_view v, Reading& r) -> std::string {
       if (!ReadWhole(v, 1, kMaxRoundTripDigits, r.problem.digits)) {
         return NotValue("--digits", kDigitsNeed, v);
       }
       r.given.digits = true;
       return "";
     }},
    {"--hex", "", kForSolver | kOnLine,
     [](std::string_view, Reading& r) -> std::string {
       r.problem.hex = true;
       r.given.hex = true;
       return "";
     }},
    {"--tolerance", "REL", kForSolver | kOnLine,
     [](std::string_view v, Reading& r) -> std::string {
       const std::optional<Extended> value = ReadExactNumber(v);
       // The upper limit shuts out infinity, and the negated form shuts out NaN, so no separate
       // test for a finite number is needed.
       if (!value || !(*value >= 0 && *value <= 1)) {
         return NotValue("--tolerance", "a number from 0 to 1, such as 1e-12", v);
       }
       r.problem.tolerance = *value;
       r.given.tolerance = true;
       return "";
     }},
    {"--max-steps", "N", kForSolver | kOnLine,
     [](std::string_view v, Reading& r) -> std::string {
       if (!ReadWhole(v, 1LL, kMaxMaxSteps, r.problem.max_steps)) {
         return NotValue("--max-steps", "a whole number from 1 to " + std::to_string(kMaxMaxSteps),
                         v);
       }
       return "";
     }},
    {"--batch", "", kForSolver | kForDiagram,
     [](std::string_view, Reading& r) -> std::string {
       r.given.batch = true;
       return "";
     }},
    {"--jobs", "N", kForSolver | kForDiagram,
     [](std::string_view v, Reading& r) -> std::string {
       // Only the number is checked here; whether --batch is there too has to wait until the
       // remaining words are read.
       if (!ReadWhole(v, 1, kMaxJobs, r.settings.jobs)) {
         return NotValue("--jobs", "a whole number from 1 to " + std::to_string(kMaxJobs), v);
       }
       r.given.jobs = true;
       return "";
     }},
    {"--svg", "FILE", kForSolver | kForDiagram,
     [](std::string_view v, Reading& r) { return AddPicture(PictureFormat::kSvg, v, r); }},
    {"--png", "FILE", kForDiagram,
     [](std::string_view v, Reading& r) { return AddPicture(PictureFormat::kPng, v, r); }},
    {"--pdf", "FILE", kForDiagram,
     [](std::string_view v, Reading& r) { return AddPicture(PictureFormat::kPdf, v, r); }},
    {"--tikz", "FILE", kForDiagram,
     [](std::string_view v, Reading& r) { return AddPicture(PictureFormat::kTikz, v, r); }},
    {"--json", "", kForDiagram,
     [](std::string_view, Reading& r) -> std::string {
       r.settings.diagram.json = true;
       return "";
     }},
    {"--explain", "", kForDiagram,
     [](std::string_view, Reading& r) -> std::string {
       r.settings.diagram.explain = true;
       return "";
     }},
    {"--percent", "", kForDiagram,
     [](std::string_view, Reading& r) -> std::string {
       r.settings.diagram.percent = true;
       return "";
     }},
    {"--disjoint", "", kForDiagram,
     [](std::string_view, Reading& r) -> std::string {
       r.settings.diagram.disjoint = true;
       return "";
     }},
    {"--gap", "G", kForDiagram,
     [](std::string_view v, Reading& r) -> std::string {
       const std::optional<Extended> gap = ReadExactNumber(v);
       if (!gap || !std::isfinite(*gap) || !(*gap >= 0)) {
         return NotValue("--gap", "a finite number, 0 or more", v);
       }
       r.settings.diagram.gap = *gap;
       return "";
     }},
    {"--scale", "U", kForDiagram,
     [](std::string_view v, Reading& r) -> std::string {
       r.settings.diagram.scale = Positive(v);
       if (!r.settings.diagram.scale) return NotValue("--scale", "a positive number", v);
       return "";
     }},
    {"--size", "W", kForDiagram,
     [](std::string_view v, Reading& r) {
       return PictureNumber("--size", v, 32767, r.settings.diagram.width);
     }},
    {"--dpi", "D", kForDiagram,
     [](std::string_view v, Reading& r) {
       return PictureNumber("--dpi", v, 10000, r.settings.diagram.dpi);
     }},
    {"--labels", "A,B", kForDiagram,
     [](std::string_view v, Reading& r) -> std::string {
       r.settings.diagram.labels = std::string(v);
       return "";
     }},
    {"--out-dir", "DIR", kForDiagram,
     [](std::string_view v, Reading& r) -> std::string {
       if (v.empty()) return "--out-dir needs a folder";
       r.settings.diagram.out_dir = v;
       return "";
     }},
    {"--format", "LIST", kForDiagram,
     [](std::string_view v, Reading& r) -> std::string {
       if (!ReadFormats(v, r.settings.diagram.formats)) {
         return NotValue("--format", "svg, png, pdf or tikz, comma-separated", v);
       }
       return "";
     }},
};

const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// More than two characters, so that "--" stays the end mark. A single dash does not make an
// option: "-" for standard output and "-5" pass as values.
bool IsOptionWord(std::string_view word) { return word.size() > 2 && word.starts_with("--"); }
bool IsHelpWord(std::string_view word) { return word == "--help" || word == "-h"; }

// Where the words stand: the command's index and, past "--", the values.
struct WordPlan {
  std::size_t command = std::string_view::npos;      // npos: no command
  std::size_t options_end = std::string_view::npos;  // the index of "--", npos: none
};

// Finds the command without applying anything, because the scope that ApplyWords checks options
// against depends on it, and options may come before it. In "--svg lens.svg area 2 1 2.5" the
// option takes index 1, so the command is at index 2. Unknown options are passed over here and
// reported by ApplyWords.
WordPlan PlanWords(std::span<const std::string_view> words) {
  WordPlan plan;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i];
    if (plan.options_end == std::string_view::npos && w == "--") {
      plan.options_end = i;
      // With no command yet, the word after "--" becomes the command, even if it looks like an
      // option.
      if (plan.command == std::string_view::npos && i + 1 < words.size()) plan.command = i + 1;
      break;
    }
    if (IsOptionWord(w)) {
      const OptionRow* option = FindOption(w);
      // Skipped unseen, so a file named "area" is not mistaken for the command.
      if (option != nullptr && !option->value.empty()) ++i;  // its value
      continue;
    }
    if (plan.command == std::string_view::npos) plan.command = i;
  }
  return plan;
}

std::string ScopeName(unsigned scope) {
  // Used only after a scope mismatch, where the option belongs wholly to the other side, so one
  // name is enough.
  return (scope & kForDiagram) != 0 ? "diagram" : "area, distance, radius1 and radius2";
}

// Applies the options among the words, and collects the values after the
// command. `scope` is where the words stand; `where` names it for messages.
std::string ApplyWords(std::span<const std::string_view> words, const WordPlan& plan,
                       unsigned scope, std::string_view where, Reading& r,
                       std::vector<std::string_view>& values) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i];
    // From the end mark on, a word is a value whatever it looks like; the mark itself is dropped.
    const bool after_end = plan.options_end != std::string_view::npos && i >= plan.options_end;
    if (after_end && i == plan.options_end) continue;
    if (after_end || !IsOptionWord(w)) {
      if (i != plan.command) values.push_back(w);
      continue;
    }
    const OptionRow* option = FindOption(w);
    if (option == nullptr) return "unknown option " + Quoted(w) + " (see --help)";
    if ((option->scope & scope) == 0) {
      // The batch line is tested first because the general message would name commands, and the
      // command is not what is wrong there.
      if (scope == kOnLine) return std::string(w) + " is not for a batch line";
      const std::string goes = ScopeName(option->scope);
      return std::string(w) + " goes with " + goes + ", not " + std::string(where);
    }
    std::string_view value;
    if (!option->value.empty()) {
      if (i + 1 >= words.size()) return std::string(w) + " needs " + std::string(option->value);
      value = words[++i];
      // An option word here most likely means that the value was forgotten; taking it would
      // swallow that option silently. A file whose name starts with dashes can still be given as
      // "./--name".
      if (IsOptionWord(value) || value == "--") {
        std::string message = std::string(w) + " needs " + std::string(option->value) +
                              ", not the option word " + Quoted(value);
        if (option->value == "FILE" || option->value == "DIR") {
          message += " (./" + Excerpt(value) + " names a file so called)";
        }
        return message;
      }
    }
    // Stops at the first error. Options before it have already been stored, so after a failure the
    // settings must not be used.
    if (std::string error = option->apply(value, r); !error.empty()) return error;
  }
  return "";
}

// --digits, --hex and --tolerance only say how an exact answer is found or written.
std::string ExactChecks(const Given& given, const Problem& problem) {
  // problem.exact may have been set before this line was read, so a batch line with --digits alone
  // is accepted when the problem it starts from is already exact.
  if (problem.exact) return "";
  if (given.digits) return "--digits sets the digits of an --exact answer: add --exact";
  if (given.hex) return "--hex writes an --exact answer in hexadecimal: add --exact";
  if (given.tolerance) return "--tolerance is for an --exact area: add --exact";
  return "";
}

}  // namespace

// Decides the kind of run and fills in what that kind needs. Help and version come first, then the
// help topic, then the options, then the checks for a diagram, a solver batch or a single problem.
// The command's spelling and the number of its values are not checked here: an unknown word is
// passed on as a solver command.
std::string ReadCommandLine(std::span<const std::string_view> words, Settings& settings) {
  const WordPlan plan = PlanWords(words);
  const std::string_view command =
      plan.command == std::string_view::npos ? std::string_view() : words[plan.command];
  const std::size_t help_end =
      plan.options_end == std::string_view::npos ? words.size() : plan.options_end;
  // Runs before any option is applied, so --help and --version work even beside a wrong option.
  // Words after "--" are left out, which lets a value be called "--help".
  for (std::size_t i = 0; i < help_end; ++i) {
    if (IsHelpWord(words[i])) {
      settings.kind = RunKind::kHelp;
      settings.problem.command = command == "diagram" ? "diagram" : "";
      return "";
    }
    if (words[i] == "--version") {
      settings.kind = RunKind::kVersion;
      return "";
    }
  }
  if (command == "help") {
    settings.kind = RunKind::kHelpTopic;
    for (std::size_t i = 0; i < words.size(); ++i) {
      // Takes in the words before "help" as well, so "--stats help" is refused below instead of
      // losing its option.
      if (i != plan.command && i != plan.options_end) settings.values.push_back(words[i]);
    }
    for (const std::string_view w : settings.values) {
      if (IsOptionWord(w)) return "help takes a topic, not the option " + Quoted(w);
    }
    if (settings.values.size() > 1) return "help takes one topic (see lenscalc-cli help)";
    return "";
  }
  const bool diagram = command == "diagram";
  const unsigned scope = diagram ? kForDiagram : kForSolver;
  // Without a command the run can only be a batch, or an error reported further down, so messages
  // name --batch in its place.
  const std::string where = command.empty() ? std::string("--batch") : std::string(command);

  Reading r{settings, settings.problem, {}};
  std::vector<std::string_view> values;
  if (std::string error = ApplyWords(words, plan, scope, where, r, values); !error.empty()) {
    return error;
  }
  const Given& given = r.given;
  if (given.jobs && !given.batch) return "--jobs sets the threads of a --batch: add --batch";
  if (std::string error = ExactChecks(given, settings.problem); !error.empty()) return error;
  if (!given.jobs) settings.jobs = ProcessorCount();
  // A --jobs value has already been held to this limit; the processor count has not.
  if (settings.jobs > kMaxJobs) settings.jobs = kMaxJobs;

  int to_stdout = 0;
  // Two pictures in one stream could not be told apart, so at most one may use "-".
  for (const PictureTarget& target : settings.pictures) to_stdout += target.path == "-" ? 1 : 0;
  if (to_stdout > 1) return "only one picture can go to standard output (-)";

  DiagramSettings& d = settings.diagram;
  if (diagram) {
    if (given.batch) {
      if (!values.empty()) {
        return "--batch reads its problems from standard input, not from " + Quoted(values.front());
      }
      if (!settings.pictures.empty()) {
        return "--batch writes its pictures with --out-dir DIR, not --svg FILE and the like";
      }
    } else if (!d.out_dir.empty()) {
      return "--out-dir goes with --batch";
    }
    if (!d.formats.empty() && d.out_dir.empty()) return "--format goes with --out-dir";
    settings.kind = given.batch ? RunKind::kDiagramBatch : RunKind::kDiagram;
    // These are views of the caller's words, which therefore have to live as long as the settings
    // are used.
    settings.values = std::move(values);
    return "";
  }

  if (given.batch) {
    if (!settings.pictures.empty()) return "--svg draws a single problem, not a --batch";
    // A command on the command line would compete with the commands on the input lines. Its
    // options are still kept, in settings.problem.
    if (!command.empty()) {
      return "--batch reads its problems from standard input, not from " + Quoted(command);
    }
    settings.kind = RunKind::kBatch;
    return "";
  }
  if (command.empty()) return "no command given (see --help)";
  settings.kind = RunKind::kProblem;
  settings.problem.command.assign(command);
  settings.problem.values.assign(values.begin(), values.end());
  // Of the picture options only --svg is allowed for a solver, so two pictures mean that it was
  // given twice.
  if (settings.pictures.size() > 1) return "--svg is given twice: a run draws one picture";
  return "";
}

// Reads one batch line over whatever `problem` already holds: an option on the line replaces that
// setting, and the others stay. The command and the values are replaced whole.
std::string ReadProblemLine(std::span<const std::string_view> words, Problem& problem) {
  const WordPlan plan = PlanWords(words);
  // Reading needs a Settings, but the options marked kOnLine write only to the problem and to
  // `given`, so nothing is lost when this one is dropped.
  Settings unused;
  Reading r{unused, problem, {}};
  std::vector<std::string_view> values;
  if (std::string error = ApplyWords(words, plan, kOnLine, "a batch line", r, values);
      !error.empty()) {
    return error;
  }
  if (std::string error = ExactChecks(r.given, problem); !error.empty()) return error;
  // Tested last, so a line holding only a wrong option gets the message about that option.
  if (plan.command == std::string_view::npos) return "no command given (see --help)";
  problem.command.assign(words[plan.command]);
  problem.values.assign(values.begin(), values.end());
  return "";
}
