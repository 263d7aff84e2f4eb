#include "cli/batch.h"

#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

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
