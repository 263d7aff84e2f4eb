#include "cli/diagram_command.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli/solver.h"
#include "diagram/diagram_answer.h"
#include "diagram/diagram_layout.h"
#include "diagram/diagram_pictures.h"
#include "diagram/diagram_solve.h"
#include "diagram/label_text.h"
#include "diagram/safe_file.h"
#include "numeric/exact_number.h"

const char* const kDiagramHelp =
    "Usage: lenscalc-cli diagram [OPTIONS] SIZE1 SIZE2 OVERLAP\n"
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
    "\n"
    "Options:\n"
    "  --json           one JSON object (in a batch, one a line)\n"
    "  --explain        the condition (how much d moves for 1 % more or less\n"
    "                   overlap) and what the picture cannot show at its size\n"
    "  --gap G          circles that share nothing are drawn G apart (units of\n"
    "                   the radii)\n"
    "  --svg FILE, --png FILE, --pdf FILE, --tikz FILE\n"
    "                   write the picture (TikZ: a tikzpicture for LaTeX); each\n"
    "                   file is written whole or not at all (status 6 if not)\n"
    "  --labels A,B     the sets' names, drawn above their circles (the text\n"
    "                   after the first comma is the second name)\n"
    "  --percent        region sizes as shares of the union of the two sets\n"
    "  --size W         the picture's width in pixels (default 480)\n"
    "  --dpi D          pixels per inch (default 96): sets the text size and the\n"
    "                   physical size of SVG, PDF and TikZ\n"
    "  --scale U        U units of the radii's length per inch, so that\n"
    "                   pictures of separate runs compare (default: fit --size)\n"
    "  --batch          one problem a line from standard input, [NAMES] SIZE1\n"
    "                   SIZE2 OVERLAP, NAMES as for --labels; answers one a line:\n"
    "                   CASE R1 R2 D OVERLAP RESIDUAL, or \"line N: reason\"\n"
    "  --out-dir DIR    with --batch: one picture a line in DIR, named by the\n"
    "                   line's NAMES (\"A-B.svg\") or its number (\"7.svg\"), all on\n"
    "                   one scale (the widest diagram fills --size) unless --scale\n"
    "  --format LIST    with --out-dir: svg, png, pdf, tikz, comma-separated\n"
    "                   (default svg)\n"
    "  --jobs N         with --batch: solve and draw on N threads (default one\n"
    "                   per processor); the answers keep the input's order\n"
    "\n"
    "Examples:\n"
    "  lenscalc-cli diagram 120 80 30\n"
    "  lenscalc-cli diagram --labels Cats,Dogs --png cd.png --explain 120 80 30\n"
    "  lenscalc-cli diagram --batch --json --out-dir pics --format svg,pdf < sizes.txt\n";

namespace {

constexpr std::string_view kPrefix = "lenscalc-cli: ";
constexpr std::size_t kReadBytes = 1 << 16;
// The longest line read, in bytes without its newline; a longer one is
// answered "line N: line too long" and skipped to its newline.
constexpr std::size_t kMaxLineBytes = 4096;
constexpr const char* kTooLong = "\x01";  // a line's text that stands for "too long"
// The status of a batch whose problems cannot be read or answers written.
constexpr int kInputOutputFailed = kExitIo;
// The most threads --jobs takes.
constexpr int kMaxJobs = 256;
// The largest picture side drawn, in pixels: beyond it a --scale is a slip.
constexpr double kMaxPictureSide = 1e6;

enum class Format { kSvg, kPng, kPdf, kTikz };
constexpr const char* kExtensions[] = {"svg", "png", "pdf", "tikz"};

struct Options {
  bool json = false;
  bool explain = false;
  bool batch = false;
  Extended gap = 0;
  std::optional<Extended> scale;  // units per inch
  DiagramStyle style;
  bool named = false;                                 // --labels given
  std::vector<std::pair<Format, std::string>> files;  // --svg FILE and the like
  std::string out_dir;
  std::vector<Format> formats;
  std::vector<std::string_view> values;
  int jobs = 0;  // --jobs N: threads of a batch (0 until read: one per processor)
};

// "A,B" -> A and B; the text after the first comma is the second name.
void SplitNames(std::string_view text, std::string& a, std::string& b) {
  const std::string valid = ValidUtf8(text);
  const std::size_t comma = valid.find(',');
  a = valid.substr(0, comma);
  b = comma == std::string::npos ? "" : valid.substr(comma + 1);
}

std::optional<Extended> Positive(std::string_view text) {
  const std::optional<Extended> v = ReadExactNumber(text);
  if (!v || !std::isfinite(*v) || !(*v > 0)) return std::nullopt;
  return v;
}

bool ParseFormats(std::string_view text, std::vector<Format>& formats) {
  formats.clear();
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view word = text.substr(0, comma);
    bool known = false;
    for (int i = 0; i < 4; ++i) {
      if (word == kExtensions[i]) {
        formats.push_back(static_cast<Format>(i));
        known = true;
      }
    }
    if (!known) return false;
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

// The options and values; an empty string when they read, else the reason.
std::string ParseOptions(std::span<const std::string_view> words, Options& o, bool& help) {
  bool only_values = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i];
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
      const std::string_view v = words[++i];
      const std::string name(w);
      if (w == "--gap") {
        const std::optional<Extended> gap = ReadExactNumber(v);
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
        SplitNames(v, o.style.name1, o.style.name2);
        o.named = true;
      } else if (w == "--svg" || w == "--png" || w == "--pdf" || w == "--tikz") {
        const Format f = w == "--svg"   ? Format::kSvg
                         : w == "--png" ? Format::kPng
                         : w == "--pdf" ? Format::kPdf
                                        : Format::kTikz;
        o.files.emplace_back(f, std::string(v));
      } else if (w == "--jobs") {
        const std::optional<Extended> n = Positive(v);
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
  if (o.batch) {
    if (!o.values.empty())
      return "--batch reads its problems from standard input, not the command line";
    if (!o.files.empty())
      return "--batch writes its pictures with --out-dir DIR, not --svg FILE and the like";
  } else {
    if (!o.out_dir.empty()) return "--out-dir goes with --batch";
    if (o.values.size() != 3) return "diagram needs three values: SIZE1 SIZE2 OVERLAP";
  }
  if (o.formats.empty()) o.formats = {Format::kSvg};
  if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return "";
}

// The three values read; an empty string when they read, else the reason.
std::string ReadSizes(std::span<const std::string_view> texts, DiagramSizes& sizes) {
  static constexpr const char* kNames[] = {"SIZE1", "SIZE2", "OVERLAP"};
  Extended* targets[] = {&sizes.size1, &sizes.size2, &sizes.overlap};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::optional<Extended> v = ReadExactNumber(texts[i]);
    if (!v) return std::string(kNames[i]) + " is not a number: \"" + std::string(texts[i]) + "\"";
    *targets[i] = *v;
  }
  return "";
}

int StatusOf(DiagramOutcome outcome) {
  switch (outcome) {
    case DiagramOutcome::kSolved:
      return kExitOk;
    case DiagramOutcome::kNoSolution:
      return kExitNoSolution;
    case DiagramOutcome::kInvalid:
      return kExitUsage;
    case DiagramOutcome::kOutOfRange:
      break;
  }
  return kExitFault;
}

std::string Message(const DiagramResult& r) {
  if (r.outcome == DiagramOutcome::kNoSolution) return "No solution: " + r.reason;
  return r.reason;
}

// Why a picture was not written, and the status that gives; an empty
// reason when it was.
struct PictureOutcome {
  std::string reason;
  int status = kExitOk;
};

// The picture in one format, written safely.
PictureOutcome WritePicture(Format f, const std::string& path, const Diagram& g,
                            const DiagramLayout& layout) {
  if (!(layout.width <= kMaxPictureSide && layout.height <= kMaxPictureSide)) {
    return {"the picture would be " + std::to_string(static_cast<long long>(layout.width)) +
                " by " + std::to_string(static_cast<long long>(layout.height)) + " pixels, so " +
                path + " was not written: choose a larger --scale",
            kExitUsage};
  }
  std::string error;
  std::optional<std::string> bytes;
  switch (f) {
    case Format::kSvg:
      bytes = DiagramSvg(layout);
      break;
    case Format::kTikz:
      bytes = DiagramTikz(g, layout);
      break;
    case Format::kPng:
      bytes = DiagramPng(layout, error);
      break;
    case Format::kPdf:
      bytes = DiagramPdf(layout, error);
      break;
  }
  if (!bytes) return {"cannot draw " + path + ": " + error, kExitIo};
  if (!WriteFileSafely(path, *bytes, error)) return {error, kExitIo};
  return {};
}

Extended ScaleFor(const Options& o, const Diagram& g, const DiagramStyle& style) {
  return o.scale ? static_cast<Extended>(style.dpi) / *o.scale : FitScale(g, style);
}

int RunOne(const Options& o, std::FILE* out, std::FILE* err) {
  DiagramSizes sizes;
  if (const std::string e = ReadSizes(o.values, sizes); !e.empty()) {
    std::fprintf(err, "%.*s%s\n", static_cast<int>(kPrefix.size()), kPrefix.data(), e.c_str());
    return kExitUsage;
  }
  sizes.gap = o.gap;
  const DiagramResult r = SolveDiagram(sizes);
  if (r.outcome != DiagramOutcome::kSolved) {
    const std::string prefix = r.outcome == DiagramOutcome::kNoSolution ? "" : std::string(kPrefix);
    std::fprintf(err, "%s%s\n", prefix.c_str(), Message(r).c_str());
    return StatusOf(r.outcome);
  }
  const Diagram& g = r.diagram;
  const DiagramLayout layout = LayOutDiagram(g, o.style, ScaleFor(o, g, o.style));
  std::optional<DiagramExplanation> e;
  if (o.explain) e = ExplainDiagram(g, layout);
  const DiagramExplanation* ep = e ? &*e : nullptr;
  const std::string answer = o.json ? DiagramJson(g, o.style, ep) : DiagramAnswerText(g, ep);
  std::fprintf(out, "%s\n", answer.c_str());
  std::fflush(out);
  int status = kExitOk;
  for (const auto& [format, path] : o.files) {
    if (const PictureOutcome p = WritePicture(format, path, g, layout); !p.reason.empty()) {
      std::fprintf(err, "%.*s%s\n", static_cast<int>(kPrefix.size()), kPrefix.data(),
                   p.reason.c_str());
      status = std::max(status, p.status);
    }
  }
  return status;
}

// ---- the batch ----

struct Line {
  long number = 0;
  std::string error;  // with its status, when the line has no diagram
  int status = kExitOk;
  Diagram diagram;
  DiagramStyle style;
};

void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
}

// A line's problem: its last three fields are the sizes, the text before them its names.
void ReadLine(std::string_view text, const Options& o, Line& line) {
  line.style = o.style;
  if (text == kTooLong) {
    line.error = "line too long (more than " + std::to_string(kMaxLineBytes) + " bytes)";
    line.status = kExitUsage;
    return;
  }
  std::vector<std::string_view> fields;
  SplitFields(text, fields);
  line.style = o.style;
  if (fields.size() < 3) {
    line.error = "a line needs [NAMES] SIZE1 SIZE2 OVERLAP";
    line.status = kExitUsage;
    return;
  }
  if (fields.size() > 3) {
    const std::string_view first = fields.front(), last = fields[fields.size() - 4];
    const std::string_view names(
        first.data(), static_cast<std::size_t>(last.data() + last.size() - first.data()));
    SplitNames(names, line.style.name1, line.style.name2);
  }
  DiagramSizes sizes;
  const std::span<const std::string_view> values(fields.data() + fields.size() - 3, 3);
  if (std::string e = ReadSizes(values, sizes); !e.empty()) {
    line.error = std::move(e);
    line.status = kExitUsage;
    return;
  }
  sizes.gap = o.gap;
  DiagramResult r = SolveDiagram(sizes);
  if (r.outcome != DiagramOutcome::kSolved) {
    line.error = Message(r);
    line.status = StatusOf(r.outcome);
    return;
  }
  line.diagram = std::move(r.diagram);
}

std::string BatchAnswer(const Options& o, const Line& line, const DiagramExplanation* e) {
  if (o.json) {
    if (!line.error.empty()) {
      return "{\"line\":" + std::to_string(line.number) + ",\"error\":" + JsonString(line.error) +
             ",\"status\":" + std::to_string(line.status) + "}";
    }
    return "{\"line\":" + std::to_string(line.number) + "," +
           DiagramJson(line.diagram, line.style, e).substr(1);
  }
  if (!line.error.empty()) return "line " + std::to_string(line.number) + ": " + line.error;
  const Diagram& g = line.diagram;
  std::string text = std::string(DiagramCaseName(g.kind)) + " " + JsonNumber(g.r1) + " " +
                     JsonNumber(g.r2) + " " + JsonNumber(g.d) + " " + JsonNumber(g.overlap) + " " +
                     JsonNumber(g.residual);
  if (e != nullptr) {
    for (const std::string& note : e->notes) text += " | " + note;
  }
  return text;
}

// The file name of a line's picture: its names, or its number; a name
// used before gets the line number too.
std::string PictureName(const Line& line, std::set<std::string>& used) {
  std::string base;
  if (!line.style.name1.empty() || !line.style.name2.empty()) {
    base = FileNamePart(line.style.name1);
    if (!line.style.name2.empty()) {
      base += '-';
      base += FileNamePart(line.style.name2);
    }
  }
  const std::string number = std::to_string(line.number);
  if (base.empty()) base = number;
  while (!used.insert(base).second) {
    base += '-';
    base += number;
  }
  return base;
}

// fn(0) ... fn(count - 1) on up to `jobs` threads (this one among them).
template <class Fn>
void ParallelFor(std::size_t count, int jobs, const Fn& fn) {
  const std::size_t threads = std::min(count, static_cast<std::size_t>(std::max(jobs, 1)));
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) fn(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) fn(i);
  };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
}

// Lines solved at a time: enough work to share among the threads, few
// enough that memory stays small whatever the input.
constexpr std::size_t kBlockLines = 4096;

// Whether a read of `fd` would return at once.
bool ReadyToRead(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

struct Kept {
  long number = 0;
  std::string text;
};

// One line's work once its scale is known: the answer, and the picture's bytes.
struct Done {
  Line line;
  std::string answer;
  std::optional<DiagramLayout> layout;
  std::string path_base;  // set on the reading thread, in line order
  std::vector<PictureOutcome> problems;
};

int RunBatch(const Options& o, std::FILE* in, std::FILE* out, std::FILE* err) {
  if (!o.out_dir.empty()) {
    struct stat s {};
    if (stat(o.out_dir.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) {
      std::fprintf(err, "lenscalc-cli: --out-dir %s is not a folder\n", o.out_dir.c_str());
      return kExitIo;
    }
  }
  const bool pictures = !o.out_dir.empty();
  // One common scale needs every diagram first: the lines are kept as text
  // (no more memory than the input) and solved again once the scale is
  // known. Otherwise each block of lines is answered as it comes, and each
  // line at once when the input is interactive.
  const bool gather = pictures && !o.scale;
  bool write_failed = false;
  int status = kExitOk;
  std::set<std::string> used;

  // Solves, lays out and draws a block of lines on the threads, then writes
  // its answers and pictures in line order from this one.
  const auto answer = [&](std::vector<Kept>& kept, std::optional<Extended> scale) {
    std::vector<Done> done(kept.size());
    ParallelFor(kept.size(), o.jobs, [&](std::size_t i) {
      Done& d = done[i];
      d.line.number = kept[i].number;
      ReadLine(kept[i].text, o, d.line);
      std::optional<DiagramExplanation> e;
      if (d.line.error.empty() && (o.explain || pictures)) {
        const Extended k = scale ? *scale : ScaleFor(o, d.line.diagram, d.line.style);
        d.layout = LayOutDiagram(d.line.diagram, d.line.style, k);
        if (o.explain) e = ExplainDiagram(d.line.diagram, *d.layout);
      }
      d.answer = BatchAnswer(o, d.line, e ? &*e : nullptr);
      d.answer += '\n';
    });
    if (pictures) {
      for (Done& d : done) {
        if (d.layout) d.path_base = o.out_dir + "/" + PictureName(d.line, used) + ".";
      }
      ParallelFor(done.size(), o.jobs, [&](std::size_t i) {
        Done& d = done[i];
        if (!d.layout) return;
        for (const Format f : o.formats) {
          const std::string path = d.path_base + kExtensions[static_cast<int>(f)];
          PictureOutcome p = WritePicture(f, path, d.line.diagram, *d.layout);
          if (!p.reason.empty()) d.problems.push_back(std::move(p));
        }
      });
    }
    std::string buffer;
    for (const Done& d : done) {
      buffer += d.answer;
      status = std::max(status, d.line.status);
      for (const PictureOutcome& p : d.problems) {
        std::fprintf(err, "lenscalc-cli: line %ld: %s\n", d.line.number, p.reason.c_str());
        status = std::max(status, p.status);
      }
    }
    if (!write_failed && (std::fwrite(buffer.data(), 1, buffer.size(), out) != buffer.size() ||
                          std::fflush(out) != 0)) {
      std::fprintf(err, "lenscalc-cli: cannot write the answers: %s\n", std::strerror(errno));
      write_failed = true;
      status = std::max(status, kInputOutputFailed);
    }
    kept.clear();
  };

  std::vector<Kept> kept;   // the block being read
  std::vector<Kept> whole;  // every line, for a common scale
  long number = 0;
  // A line read; `cut` when it was longer than kMaxLineBytes.
  const auto take = [&](std::string_view view, bool cut) {
    ++number;
    if (!cut) {
      const std::size_t first = view.find_first_not_of(" \t\r");
      if (first == std::string_view::npos || view[first] == '#') return;
    }
    (gather ? whole : kept).push_back({number, cut ? std::string(kTooLong) : std::string(view)});
    if (kept.size() >= kBlockLines) answer(kept, std::nullopt);
  };
  // Lines come from large reads; before a read that would wait (an
  // interactive writer, a slow pipe) every line read so far is answered, so
  // a program that writes one line and waits gets its answer.
  const int fd = fileno(in);
  std::vector<char> chunk(kReadBytes);
  std::string pending;
  bool too_long = false;
  while (true) {
    if (!kept.empty() && !ReadyToRead(fd)) answer(kept, std::nullopt);
    const ssize_t got = read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::fprintf(err, "lenscalc-cli: cannot read the problems: %s\n", std::strerror(errno));
      status = std::max(status, kInputOutputFailed);
    }
    if (got <= 0 || write_failed) break;
    std::string_view data(chunk.data(), static_cast<std::size_t>(got));
    for (std::size_t end; (end = data.find('\n')) != std::string_view::npos;) {
      if (!too_long && pending.empty()) {
        take(data.substr(0, end), end > kMaxLineBytes);
      } else {
        if (!too_long) pending.append(data.substr(0, end));
        take(pending, too_long || pending.size() > kMaxLineBytes);
      }
      pending.clear();
      too_long = false;
      data.remove_prefix(end + 1);
    }
    if (!too_long) pending.append(data);
    if (pending.size() > kMaxLineBytes) {
      pending.clear();
      too_long = true;
    }
  }
  if (too_long || !pending.empty()) take(pending, too_long);
  if (!kept.empty()) answer(kept, std::nullopt);
  if (gather) {
    // The widest diagram sets the scale: the smallest of the fitted scales.
    std::vector<Extended> fitted(whole.size(), 0);
    ParallelFor(whole.size(), o.jobs, [&](std::size_t i) {
      Line line;
      ReadLine(whole[i].text, o, line);
      if (line.error.empty()) fitted[i] = FitScale(line.diagram, line.style);
    });
    Extended common = 0;
    for (const Extended k : fitted) {
      if (k > 0) common = common == 0 ? k : std::min(common, k);
    }
    for (std::size_t at = 0; at < whole.size(); at += kBlockLines) {
      const std::size_t end = std::min(whole.size(), at + kBlockLines);
      std::vector<Kept> part(std::make_move_iterator(whole.begin() + static_cast<long>(at)),
                             std::make_move_iterator(whole.begin() + static_cast<long>(end)));
      answer(part, common);
    }
  }
  return status;
}

}  // namespace

int RunDiagram(std::span<const std::string_view> words, std::FILE* in, std::FILE* out,
               std::FILE* err) {
  Options o;
  bool help = false;
  const std::string error = ParseOptions(words, o, help);
  if (help) {
    std::fputs(kDiagramHelp, out);
    return kExitOk;
  }
  if (!error.empty()) {
    std::fprintf(err, "lenscalc-cli: %s\n", error.c_str());
    return kExitUsage;
  }
  return o.batch ? RunBatch(o, in, out, err) : RunOne(o, out, err);
}
