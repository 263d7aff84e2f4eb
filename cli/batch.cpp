#include "cli/batch.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "geometry/intersect_area.h"
#include "numeric/arith_fault.h"
#include "numeric/extended.h"
#include "numeric/result_text.h"

namespace {

constexpr std::size_t kFlushAt = 1 << 16;  // bytes of answers gathered before a write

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

// The common line, an area problem that is solved, answered without Solve:
// the resolution and the values read by Solve's own helpers, the same
// result text, and no Answer built. False when the line needs Solve for a
// message, an error or a fault; nothing is written then.
bool AppendAreaResult(const Problem& problem, std::string& buffer) {
  constexpr char kSeparator = '.';
  if (problem.command != "area" || problem.values.size() != 3 || problem.exact) return false;
  const int decimals = ResolutionDecimals(problem.resolution);
  if (decimals == 0) return false;
  std::array<Extended, 3> v{};
  if (ReadValues(problem.values, v) < v.size()) return false;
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
  std::string line;
  std::string buffer;
  std::vector<std::string_view> words;
  Problem problem;
  std::string error;
  long number = 0;
  char chunk[4096];

  auto flush = [&] {
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    buffer.clear();
  };
  auto solve_line = [&] {
    ++number;
    SplitWords(line, words);
    if (words.empty() || words.front().starts_with('#')) return;
    problem.resolution = defaults.resolution;
    problem.stats = false;
    problem.exact = defaults.exact;
    problem.digits = defaults.digits;
    const ParseResult parsed = ParseWords(words, false, problem, error);
    if (parsed != ParseResult::kProblem) {
      buffer += "line " + std::to_string(number) + ": " + error + "\n";
      if (status < kExitUsage) status = kExitUsage;
      return;
    }
    if (AppendAreaResult(problem, buffer)) {
      buffer += '\n';
      if (buffer.size() >= kFlushAt) flush();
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

  while (std::fgets(chunk, sizeof chunk, in) != nullptr) {
    std::string_view piece = chunk;
    const bool complete = piece.ends_with('\n');
    if (complete) piece.remove_suffix(1);
    line += piece;
    if (complete) {
      solve_line();
      line.clear();
    }
  }
  if (!line.empty()) solve_line();
  flush();
  std::fflush(out);
  return status;
}
