/*
 * Turns the diagram command's words into options and sizes, and its results into statuses,
 * messages and picture files. Parsing keeps the three values as text and checks only their count;
 * ReadDiagramSizes makes numbers of them. Functions that return a string report success by an
 * empty one and otherwise give the reason for the user. Pictures are drawn wholly in memory from a
 * finished layout and only then written to their path.
 */
#include "cli/diagram_options.h"

#include <cmath>
#include <thread>

#include "cli/safe_file.h"
#include "cli/solver.h"
#include "diagram/diagram_pictures.h"
#include "diagram/label_text.h"
#include "numeric/exact_number.h"

namespace {

// Gives nothing for text that is no number, for infinity or NaN, and for zero or less, so callers
// need a single test.
std::optional<Extended> Positive(std::string_view text) {
  const std::optional<Extended> v = ReadExactNumber(text);
  if (!v || !std::isfinite(*v) || !(*v > 0)) return std::nullopt;
  return v;
}

// Clears the list first, so a second --format replaces the first. Words must match exactly, and an
// empty one, as after the comma in "svg,", is refused. On false the list may hold the words before
// the bad one.
bool ParseFormats(std::string_view text, std::vector<PictureFormat>& formats) {
  formats.clear();
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view word = text.substr(0, comma);
    bool known = false;
    // The index doubles as the enum value, so kPictureExtensions must keep the order of
    // PictureFormat.
    for (int i = 0; i < 4; ++i) {
      if (word == kPictureExtensions[i]) {
        formats.push_back(static_cast<PictureFormat>(i));
        known = true;
      }
    }
    if (!known) return false;
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

// Why a build refuses --png, --pdf and --format png or pdf: one without
// cairo draws neither, the Windows build no PDF.
constexpr const char* kNoRaster =
    "this build draws no PNG or PDF (it was built without cairo); --svg and --tikz work";
constexpr const char* kNoPdf =
    "the Windows build draws no PDF (Windows has no PDF writer for it); --png, --svg and --tikz "
    "work";

}  // namespace

// Splits at the first comma only: "Cats,Dogs,x" gives "Cats" and "Dogs,x", and text without a
// comma leaves b empty.
void SplitDiagramNames(std::string_view text, std::string& a, std::string& b) {
  const std::string valid = ValidUtf8(text);
  const std::size_t comma = valid.find(',');
  a = valid.substr(0, comma);
  b = comma == std::string::npos ? "" : valid.substr(comma + 1);
}

// Returns "" or the reason for refusal, in which case o may be partly filled. --help does not end
// parsing: alone it sets help and still returns the message about three values, so help has to be
// looked at before the text.
std::string ParseDiagramOptions(std::span<const std::string_view> words, DiagramOptions& o,
                                bool& help) {
  bool only_values = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i];
    // Only "--" starts an option, so -1 passes as a value even without a preceding "--".
    if (only_values || !w.starts_with("--")) {
      o.values.push_back(w);
      continue;
    }
    if (w == "--") {
      only_values = true;
    } else if (w == "--help") {
      help = true;
    } else if (w == "--json") {
      o.json = true;
    } else if (w == "--explain") {
      o.explain = true;
    } else if (w == "--percent") {
      o.style.percent = true;
    } else if (w == "--batch") {
      o.batch = true;
    } else {
      if (i + 1 == words.size()) return std::string(w) + " needs a value";
      // The next word is taken whatever it looks like, which lets "--svg -" work.
      const std::string_view v = words[++i];
      const std::string name(w);
      if (w == "--gap") {
        const std::optional<Extended> gap = ReadExactNumber(v);
        // Zero is a valid gap, so Positive cannot be used here.
        if (!gap || !std::isfinite(*gap) || !(*gap >= 0))
          return "--gap needs a finite number, 0 or more, not \"" + std::string(v) + "\"";
        o.gap = *gap;
      } else if (w == "--scale") {
        o.scale = Positive(v);
        if (!o.scale) return "--scale needs a positive number, not \"" + std::string(v) + "\"";
      } else if (w == "--size" || w == "--dpi") {
        const std::optional<Extended> n = Positive(v);
        const double high = w == "--size" ? 32767 : 10000;
        if (!n || *n < 1 || *n > high) {
          return name + " needs a number from 1 to " + std::to_string(static_cast<int>(high)) +
                 ", not \"" + std::string(v) + "\"";
        }
        (w == "--size" ? o.style.width : o.style.dpi) = static_cast<double>(*n);
      } else if (w == "--labels") {
        SplitDiagramNames(v, o.style.name1, o.style.name2);
      } else if (w == "--svg" || w == "--png" || w == "--pdf" || w == "--tikz") {
        const PictureFormat f = w == "--svg"   ? PictureFormat::kSvg
                                : w == "--png" ? PictureFormat::kPng
                                : w == "--pdf" ? PictureFormat::kPdf
                                               : PictureFormat::kTikz;
        // Repeated picture options add up: two --svg words write two files.
        o.files.emplace_back(f, std::string(v));
      } else if (w == "--jobs") {
        const std::optional<Extended> n = Positive(v);
        // The floor test refuses 2.5, and the range is checked before the cast to int.
        if (!n || *n > kMaxJobs || *n != std::floor(*n))
          return "--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs) + ", not \"" +
                 std::string(v) + "\"";
        o.jobs = static_cast<int>(*n);
      } else if (w == "--out-dir") {
        o.out_dir = v;
      } else if (w == "--format") {
        if (!ParseFormats(v, o.formats))
          return "--format takes svg, png, pdf and tikz, comma-separated, not \"" + std::string(v) +
                 "\"";
      } else {
        return "unknown option " + name + " (lenscalc-cli diagram --help lists them)";
      }
    }
  }
  // These checks wait until all words are read, so --batch may stand anywhere among them.
  if (o.batch) {
    if (!o.values.empty())
      return "--batch reads its problems from standard input, not the command line";
    if (!o.files.empty())
      return "--batch writes its pictures with --out-dir DIR, not --svg FILE and the like";
  } else {
    if (!o.out_dir.empty()) return "--out-dir goes with --batch";
    if (o.values.size() != 3) return "diagram needs three values: SIZE1 SIZE2 OVERLAP";
  }
  if (o.formats.empty()) o.formats = {PictureFormat::kSvg};
  // The --format list counts only for a batch; a single run is checked for its named files alone.
  std::vector<PictureFormat> asked = o.batch ? o.formats : std::vector<PictureFormat>{};
  for (const auto& [format, path] : o.files) asked.push_back(format);
  for (const PictureFormat f : asked) {
    if (f == PictureFormat::kPng && !DiagramDrawsPng()) return kNoRaster;
    if (f == PictureFormat::kPdf && !DiagramDrawsPdf())
      return DiagramDrawsPng() ? kNoPdf : kNoRaster;
  }
  // Since --jobs accepts no 0, 0 here means it was not given. hardware_concurrency may itself
  // return 0 when the count is unknown, hence the minimum of 1.
  if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return "";
}

// Needs at least three texts. Signs are not checked here, so "-1" is read as a number. On failure
// the earlier sizes are already stored: "120", "x", "30" sets size1 and then names SIZE2.
std::string ReadDiagramSizes(std::span<const std::string_view> texts, DiagramSizes& sizes) {
  static constexpr const char* kNames[] = {"SIZE1", "SIZE2", "OVERLAP"};
  Extended* targets[] = {&sizes.size1, &sizes.size2, &sizes.overlap};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::optional<Extended> v = ReadExactNumber(texts[i]);
    if (!v) return std::string(kNames[i]) + " is not a number: \"" + std::string(texts[i]) + "\"";
    *targets[i] = *v;
  }
  return "";
}

int DiagramStatus(DiagramOutcome outcome) {
  switch (outcome) {
    case DiagramOutcome::kSolved:
      return kExitOk;
    case DiagramOutcome::kNoSolution:
      return kExitNoSolution;
    case DiagramOutcome::kInvalid:
      return kExitUsage;
    // An out-of-range result counts as a fault, not as bad usage.
    case DiagramOutcome::kOutOfRange:
      break;
  }
  return kExitFault;
}

std::string DiagramMessage(const DiagramResult& r) {
  if (r.outcome == DiagramOutcome::kNoSolution) return "No solution: " + r.reason;
  return r.reason;
}

// The picture in one format, written safely.
PictureOutcome WriteDiagramPicture(PictureFormat f, const std::string& path, const Diagram& g,
                                   const DiagramLayout& layout) {
  // Tested before drawing, so an oversized picture is never rendered. It is a usage error because
  // --scale can cause it.
  if (!(layout.width <= kMaxPictureSide && layout.height <= kMaxPictureSide)) {
    return {"the picture would be " + std::to_string(static_cast<long long>(layout.width)) +
                " by " + std::to_string(static_cast<long long>(layout.height)) + " pixels, so " +
                path + " was not written: choose a larger --scale",
            kExitUsage};
  }
  std::string error;
  std::optional<std::string> bytes;
  switch (f) {
    case PictureFormat::kSvg:
      bytes = DiagramSvg(layout);
      break;
    case PictureFormat::kTikz:
      bytes = DiagramTikz(g, layout);
      break;
    case PictureFormat::kPng:
      bytes = DiagramPng(layout, error);
      break;
    case PictureFormat::kPdf:
      bytes = DiagramPdf(layout, error);
      break;
  }
  // Returning here leaves the path untouched, as nothing has been written yet.
  if (!bytes) return {"cannot draw " + path + ": " + error, kExitIo};
  if (!WriteFileReplacing(path, *bytes, error))
    return {"cannot write " + path + ": " + error, kExitIo};
  return {};
}

// Pixels per unit of length: at 96 dpi, --scale 2 gives 48, so a larger --scale makes a smaller
// picture. Without --scale the diagram is fitted to the style.
Extended DiagramScale(const DiagramOptions& o, const Diagram& g, const DiagramStyle& style) {
  return o.scale ? static_cast<Extended>(style.dpi) / *o.scale : FitScale(g, style);
}
