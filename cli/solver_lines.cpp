#include "cli/solver_lines.h"

#include <array>
#include <exception>
#include <span>
#include <string_view>
#include <vector>

#include "cli/exact_solver.h"
#include "cli/options.h"
#include "cli/stop_signal.h"
#include "geometry/intersect_area.h"
#include "numeric/arith_fault.h"
#include "numeric/extended.h"
#include "numeric/result_text.h"

namespace {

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

class SolverLines final : public BatchLines {
 public:
  explicit SolverLines(const Problem& defaults)
      : defaults_(defaults),
        exact_lines_(defaults.exact && ResolutionDecimals(defaults.resolution) != 0) {}

  void Answer(Block& block) override {
    block.ForEachLine([&](std::string_view line, long number, bool too_long) {
      if (StopSignal() != 0) {
        block.interrupted = true;
        return false;
      }
      const std::size_t start = block.out.size();
      if (too_long) {
        block.out += "line " + std::to_string(number) + ": line too long (more than " +
                     std::to_string(kMaxLineBytes) + " bytes)\n";
        block.Raise(kExitUsage);
        return true;
      }
      try {
        AnswerLine(line, number, block);
      } catch (const std::exception& fault) {
        block.out += "line " + std::to_string(number) + ": " + fault.what() + "\n";
        block.Raise(kExitFault);
      }
      if (StopSignal() != 0 && stopped_search_) {
        // The search ended because of the signal, not with an answer.
        block.out.resize(start);
        block.interrupted = true;
        return false;
      }
      return true;
    });
  }

 private:
  void AnswerLine(std::string_view line, long number, Block& block) {
    stopped_search_ = false;
    SplitWords(line, words_);
    if (words_.empty() || words_.front().starts_with('#')) return;
    if (AppendAreaResult(words_, defaults_, block.out) || AppendExactResult(block.out)) {
      block.out += '\n';
      return;
    }
    problem_ = defaults_;  // every line starts from the command line's settings
    if (const std::string error = ReadProblemLine(words_, problem_); !error.empty()) {
      block.out += "line " + std::to_string(number) + ": " + error + "\n";
      block.Raise(kExitUsage);
      return;
    }
    const ::Answer answer = Solve(problem_);
    stopped_search_ = answer.status == kExitGaveUp;
    if (answer.out.empty()) {
      AppendBatchMessages(answer.messages, number, answer.status == kExitUsage, block.out);
    } else {
      block.out += answer.out;
    }
    block.out += '\n';
    if (!answer.stats.empty()) {
      block.err += "line " + std::to_string(number) + ": " + answer.stats + "\n";
    }
    block.Raise(answer.status);
  }

  // With --exact on the command line, the common line "COMMAND V1 V2 V3"
  // with no options, answered from its words as Solve would answer it when
  // it is solved with one value; false, with nothing written, otherwise.
  bool AppendExactResult(std::string& buffer) const {
    if (!exact_lines_ || words_.size() != 4) return false;
    const CommandInfo* command = FindCommand(words_[0]);
    return command != nullptr &&
           AppendExactAnswer(*command, std::span(words_).subspan(1), defaults_, buffer);
  }

  const Problem& defaults_;
  const bool exact_lines_;  // lines are in exact mode without options of their own
  std::vector<std::string_view> words_;
  Problem problem_;
  bool stopped_search_ = false;
};

}  // namespace

std::unique_ptr<BatchLines> MakeSolverLines(const Problem& defaults) {
  return std::make_unique<SolverLines>(defaults);
}
