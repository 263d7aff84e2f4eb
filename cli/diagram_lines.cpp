#include "cli/diagram_lines.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/batch_engine.h"
#include "cli/diagram_pieces.h"
#include "cli/diagram_problem.h"
#include "cli/excerpt.h"
#include "cli/message.h"
#include "cli/portable_file_name.h"
#include "cli/stop_signal.h"
#include "cli/utf16_text.h"
#include "diagram/diagram_answer.h"
#include "diagram/label_text.h"

namespace {

// Lines that draw pictures take a millisecond or more: small blocks keep
// every thread busy on a short batch. Lines without take a few microseconds.
constexpr std::size_t kPictureBlockLines = 16;
constexpr std::size_t kAnswerBlockLines = 1024;
// The longest name a file system takes for one file, in bytes.
constexpr std::size_t kMaxFileName = 255;

struct Line {
  long number = 0;
  DiagramProblem problem;
  std::optional<DiagramLayout> layout;
  std::string path_base;  // "DIR/NAME.", given in line order
};

struct Lines final : BlockState {
  std::vector<Line> lines;
};

// A line's problem: NAME=SIZE words, or positional sizes as the last three
// fields with the text before them its names.
DiagramProblem ReadLine(std::string_view text, bool too_long, const DiagramSettings& d,
                        const DiagramStyle& style) {
  DiagramProblem p;
  p.status = kExitUsage;
  if (too_long) {
    p.error = "line too long (more than " + std::to_string(kMaxLineBytes) + " bytes)";
    return p;
  }
  std::vector<std::string_view> fields;
  SplitWords(text, fields);
  if (NamesItsSets(fields)) return SolveDiagramWords(fields, d, style);
  if (fields.size() < 3) {
    p.error = "a line needs [NAMES] SIZE1 SIZE2 OVERLAP, or NAME=SIZE words";
    return p;
  }
  DiagramStyle named = style;
  if (fields.size() > 3) {
    const std::string_view first = fields.front(), last = fields[fields.size() - 4];
    const std::string_view names(
        first.data(), static_cast<std::size_t>(last.data() + last.size() - first.data()));
    SplitDiagramNames(names, named.name1, named.name2);
  }
  return SolveDiagramWords(std::span(fields).last(3), d, named);
}

std::string LineAnswer(const DiagramSettings& d, const Line& line, const DiagramExplanation* e) {
  const DiagramProblem& p = line.problem;
  if (d.json) {
    if (!p.error.empty()) {
      return "{\"line\":" + std::to_string(line.number) + ",\"error\":" + JsonString(p.error) +
             ",\"status\":" + std::to_string(p.status) + "}";
    }
    return "{\"line\":" + std::to_string(line.number) + "," + ProblemJson(p, e).substr(1);
  }
  if (!p.error.empty()) return "line " + std::to_string(line.number) + ": " + p.error;
  return ProblemLine(p, e);
}

// The first `limit` bytes of UTF-8 text, cut between characters.
std::string_view CutUtf8(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The file name of a line's picture, without its extension: its names, or
// its number; a name used before gets the line number too. A name is used
// before when it differs only in case from an earlier one, on every system,
// since the folder may be one that takes them for one file (any on Windows
// or macOS, a FAT stick on Linux); a device's name on Windows (CON, NUL,
// ...) is made a file's (PortableStem). The name with any extension stays
// within kMaxFileName bytes.
std::string PictureName(const Line& line, std::set<std::string>& used_keys) {
  std::string base;
  for (const std::string& name : PictureNames(line.problem)) {
    if (!base.empty()) base += '-';
    base += FileNamePart(name);
  }
  const std::string number = std::to_string(line.number);
  if (base.empty()) base = number;
  base = PortableStem(base);
  constexpr std::size_t kLongestExtension = 5;  // ".tikz"
  const std::size_t room = kMaxFileName - kLongestExtension;
  while (!used_keys.insert(FileNameKey(base)).second) {
    const std::string suffix = "-" + number;
    base = std::string(CutUtf8(base, room - suffix.size())) + suffix;
  }
  return base;
}

class DiagramLines final : public BatchLines {
 public:
  DiagramLines(const Settings& settings, std::optional<Extended> common_scale)
      : d_(settings.diagram),
        style_(StyleOf(settings.diagram)),
        pictures_(!settings.diagram.out_dir.empty()),
        common_scale_(common_scale) {}

  void Answer(Block& block) override {
    auto state = std::make_unique<Lines>();
    block.ForEachLine([&](std::string_view text, long number, bool too_long) {
      if (StopSignal() != 0) {
        block.interrupted = true;
        return false;
      }
      if (!too_long && IsSkippedLine(text)) return true;
      Line& line = state->lines.emplace_back();
      line.number = number;
      line.problem = ReadLine(text, too_long, d_, style_);
      const DiagramProblem& p = line.problem;
      std::optional<DiagramExplanation> e;
      if (p.error.empty() && (d_.explain || pictures_)) {
        line.layout = LayOutProblem(p, ProblemScale(d_, p, common_scale_));
        if (d_.explain && !p.sets) e = ExplainDiagram(p.two, *line.layout);
      }
      block.out += LineAnswer(d_, line, e ? &*e : nullptr);
      block.out += '\n';
      block.Raise(p.status);
      return true;
    });
    block.state = std::move(state);
  }

  bool Order(Block& block) override {
    if (!pictures_) return false;
    bool any = false;
    for (Line& line : static_cast<Lines&>(*block.state).lines) {
      if (!line.layout) continue;
      line.path_base = d_.out_dir + "/" + PictureName(line, used_) + ".";
      any = true;
    }
    return any;
  }

  void Finish(Block& block) override {
    const std::vector<PictureFormat> formats =
        d_.formats.empty() ? std::vector<PictureFormat>{PictureFormat::kSvg} : d_.formats;
    for (const Line& line : static_cast<Lines&>(*block.state).lines) {
      if (!line.layout) continue;
      for (const PictureFormat f : formats) {
        const std::string path = line.path_base + kPictureExtensions[static_cast<int>(f)];
        const PictureOutcome p = WriteProblemPicture(f, path, line.problem, *line.layout);
        if (p.reason.empty()) continue;
        block.err +=
            MessageLines({{true, "line " + std::to_string(line.number) + ": " + p.reason}});
        block.Raise(p.status);
      }
    }
  }

 private:
  const DiagramSettings& d_;
  const DiagramStyle style_;
  const bool pictures_;
  const std::optional<Extended> common_scale_;
  std::set<std::string> used_;  // the keys of the picture names given so far (the reading thread's)
};

// The first pass of a batch on one scale: the smallest fitted scale of its
// lines, so that the widest diagram fills the picture.
struct SmallestScale {
  std::mutex mutex;
  Extended value = 0;
};

class ScaleLines final : public BatchLines {
 public:
  ScaleLines(const Settings& settings, SmallestScale& smallest)
      : d_(settings.diagram), style_(StyleOf(settings.diagram)), smallest_(smallest) {}

  void Answer(Block& block) override {
    Extended least = 0;
    block.ForEachLine([&](std::string_view text, long, bool too_long) {
      if (StopSignal() != 0) return false;
      if (too_long || IsSkippedLine(text)) return true;
      const DiagramProblem p = ReadLine(text, false, d_, style_);
      if (!p.error.empty()) return true;
      const Extended k = ProblemFitScale(p);
      if (k > 0) least = least == 0 ? k : std::min(least, k);
      return true;
    });
    if (least == 0) return;
    std::lock_guard lock(smallest_.mutex);
    if (smallest_.value == 0 || least < smallest_.value) smallest_.value = least;
  }

 private:
  const DiagramSettings& d_;
  const DiagramStyle style_;
  SmallestScale& smallest_;
};

int Finished(const BatchResult& result) {
  if (!result.failure.empty()) Complain(result.failure);
  return result.status;
}

}  // namespace

int RunDiagramBatch(const Settings& settings) {
  const DiagramSettings& d = settings.diagram;
  if (!d.out_dir.empty()) {
    std::error_code failed;
    if (!std::filesystem::is_directory(PathFromUtf8(d.out_dir), failed)) {
      Complain("--out-dir " + Quoted(d.out_dir) + " is not a folder");
      return kExitIo;
    }
  }
  // One common scale needs every diagram first: the lines are kept as text
  // (no more memory than the input) and solved again once the scale is
  // known. Otherwise each block of lines is answered as it comes, and each
  // line at once when the input is interactive.
  if (d.out_dir.empty() || d.scale) {
    const BatchLinesMaker make = [&] {
      return std::make_unique<DiagramLines>(settings, std::nullopt);
    };
    const std::size_t lines = d.out_dir.empty() ? kAnswerBlockLines : kPictureBlockLines;
    return Finished(RunBatchLines(BatchStreams{}, make, settings.jobs, lines));
  }
  std::string text, failure;
  if (!ReadWholeInput(0, text, failure)) {
    if (!failure.empty()) {
      Complain(failure);
      return kExitIo;
    }
    return StoppedStatus(StopSignal());
  }
  BatchStreams memory{-1, 1, 2, text};
  SmallestScale smallest;
  const BatchLinesMaker measure = [&] { return std::make_unique<ScaleLines>(settings, smallest); };
  if (const BatchResult r = RunBatchLines(memory, measure, settings.jobs, kAnswerBlockLines);
      r.status != kExitOk) {
    return Finished(r);
  }
  const Extended common = smallest.value;
  const BatchLinesMaker make = [&] {
    return std::make_unique<DiagramLines>(
        settings, common > 0 ? std::optional<Extended>(common) : std::nullopt);
  };
  return Finished(RunBatchLines(memory, make, settings.jobs, kPictureBlockLines));
}
