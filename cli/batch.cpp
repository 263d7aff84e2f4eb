#include "cli/batch.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "geometry/intersect_area.h"
#include "numeric/arith_fault.h"
#include "numeric/extended.h"
#include "numeric/result_text.h"

namespace {

constexpr std::size_t kFlushAt = 1 << 16;   // bytes of answers gathered before a write
constexpr std::size_t kReadSize = 1 << 16;  // bytes of problems read at a time

void SplitWords(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
}

constexpr std::string_view kProgramPrefix = "lenscalc-cli: ";

// The messages of an answer on one line: "No solution\nknown: 1\n" reads
// "No solution; known: 1", and the program's name gives way to the line number.
void AppendMessages(std::string_view err, long number, bool usage, std::string& buffer) {
  if (err.starts_with(kProgramPrefix)) err.remove_prefix(kProgramPrefix.size());
  if (usage) buffer += "line " + std::to_string(number) + ": ";
  bool first = true;
  while (!err.empty()) {
    const std::size_t end = err.find('\n');
    if (!first) buffer += "; ";
    buffer += err.substr(0, end);
    first = false;
    if (end == std::string_view::npos) break;
    err.remove_prefix(end + 1);
  }
}

// The common line, "area R1 R2 D" with no options, answered straight from
// its words: the resolution and the values read by Solve's own helpers, the
// same result text, and no Problem or Answer built. False when the line is
// anything else or needs Solve for a message, an error or a fault; nothing
// is written then.
bool AppendAreaResult(std::span<const std::string_view> words, const Problem& defaults,
                      std::string& buffer) {
  constexpr char kSeparator = '.';
  if (words.size() != 4 || words[0] != "area" || defaults.exact) return false;
  const int decimals = ResolutionDecimals(defaults.resolution);
  if (decimals == 0) return false;
  std::array<Extended, 3> v{};
  if (ReadValues(words.subspan(1), v) < v.size()) return false;
  try {
    buffer += ResultText(IntersectArea(v[0], v[1], v[2]), decimals, kSeparator);
  } catch (const ArithFault&) {
    return false;
  }
  return true;
}

}  // namespace

int RunBatch(std::FILE* in, std::FILE* out, const Problem& defaults) {
  int status = kExitOk;
  std::string buffer;
  std::vector<std::string_view> words;
  Problem problem;
  std::string error;
  long number = 0;

  auto flush = [&] {
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    buffer.clear();
  };
  auto solve_line = [&](std::string_view line) {
    ++number;
    SplitWords(line, words);
    if (words.empty() || words.front().starts_with('#')) return;
    if (AppendAreaResult(words, defaults, buffer)) {
      buffer += '\n';
      if (buffer.size() >= kFlushAt) flush();
      return;
    }
    // Every line starts from the command line's settings, less --stats.
    problem = defaults;
    problem.stats = false;
    const ParseResult parsed = ParseWords(words, false, problem, error);
    if (parsed != ParseResult::kProblem) {
      buffer += "line " + std::to_string(number) + ": " + error + "\n";
      if (status < kExitUsage) status = kExitUsage;
      return;
    }
    const Answer answer = Solve(problem);
    if (answer.out.empty()) {
      AppendMessages(answer.err, number, answer.status == kExitUsage, buffer);
    } else {
      buffer += answer.out;
    }
    buffer += '\n';
    if (answer.status > status) status = answer.status;
    if (buffer.size() >= kFlushAt) flush();
  };

  // Lines are taken straight from large reads; only a line split across two
  // reads is put together in `pending`.
  std::string pending;
  std::vector<char> chunk(kReadSize);
  for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;) {
    const std::string_view data(chunk.data(), got);
    std::size_t start = 0;
    for (std::size_t end; (end = data.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
      const std::string_view piece = data.substr(start, end - start);
      if (pending.empty()) {
        solve_line(piece);
      } else {
        pending += piece;
        solve_line(pending);
        pending.clear();
      }
    }
    pending.append(data.substr(start));
  }
  if (!pending.empty()) solve_line(pending);
  flush();
  std::fflush(out);
  return status;
}
