#include "cli/diagram_batch.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "cli/solver.h"
#include "cli/system_io.h"
#include "diagram/diagram_answer.h"
#include "diagram/label_text.h"

namespace {

constexpr std::size_t kReadBytes = 1 << 16;
constexpr const char* kTooLong = "\x01";  // a line's text that stands for "too long"
// The status of a batch whose problems cannot be read or answers written.
constexpr int kInputOutputFailed = kExitIo;

struct Line {
  long number = 0;
  std::string error;  // with its status, when the line has no diagram
  int status = kExitOk;
  Diagram diagram;
  DiagramStyle style;
};

// A line's problem: its last three fields are the sizes, the text before them its names.
void ReadLine(std::string_view text, const DiagramOptions& o, Line& line) {
  line.style = o.style;
  if (text == kTooLong) {
    line.error = "line too long (more than " + std::to_string(kMaxLineBytes) + " bytes)";
    line.status = kExitUsage;
    return;
  }
  std::vector<std::string_view> fields;
  SplitWords(text, fields);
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
    SplitDiagramNames(names, line.style.name1, line.style.name2);
  }
  DiagramSizes sizes;
  const std::span<const std::string_view> values(fields.data() + fields.size() - 3, 3);
  if (std::string e = ReadDiagramSizes(values, sizes); !e.empty()) {
    line.error = std::move(e);
    line.status = kExitUsage;
    return;
  }
  sizes.gap = o.gap;
  DiagramResult r = SolveDiagram(sizes);
  if (r.outcome != DiagramOutcome::kSolved) {
    line.error = DiagramMessage(r);
    line.status = DiagramStatus(r.outcome);
    return;
  }
  line.diagram = std::move(r.diagram);
}

std::string BatchAnswer(const DiagramOptions& o, const Line& line, const DiagramExplanation* e) {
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

}  // namespace

int RunDiagramBatch(const DiagramOptions& o, std::FILE* in, std::FILE* out, std::FILE* err) {
  if (!o.out_dir.empty()) {
    std::error_code failed;
    if (!std::filesystem::is_directory(o.out_dir, failed)) {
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
        const Extended k = scale ? *scale : DiagramScale(o, d.line.diagram, d.line.style);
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
        for (const PictureFormat f : o.formats) {
          const std::string path = d.path_base + kPictureExtensions[static_cast<int>(f)];
          PictureOutcome p = WriteDiagramPicture(f, path, d.line.diagram, *d.layout);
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
    if (!kept.empty() && !InputReady(fd)) answer(kept, std::nullopt);
    const long got = ReadSome(fd, chunk.data(), chunk.size());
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
