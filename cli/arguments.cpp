#include "cli/arguments.h"

#include <charconv>
#include <optional>

#include "numeric/exact_number.h"
#include "numeric/round_trip_text.h"

namespace {

// "--digits N": N is 1 to kMaxRoundTripDigits, written as plain digits.
bool ReadDigits(std::string_view word, int& digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return false;
  if (value < 1 || value > kMaxRoundTripDigits) return false;
  digits = value;
  return true;
}

// "--tolerance REL": REL is a number from 0 to 1, read as exact mode reads.
bool ReadTolerance(std::string_view word, Extended& tolerance) {
  const std::optional<Extended> value = ReadExactNumber(word);
  if (!value || !(*value >= 0 && *value <= 1)) return false;
  tolerance = *value;
  return true;
}

// "--max-steps N": N is a whole number of at least 1.
bool ReadMaxSteps(std::string_view word, long long& steps) {
  long long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 1) return false;
  steps = value;
  return true;
}

}  // namespace

ParseResult ParseWords(std::span<const std::string_view> words, bool command_line, Problem& problem,
                       std::string& error, std::string* svg_file) {
  std::size_t i = 0;
  bool batch = false;
  for (; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (command_line && (word == "--help" || word == "-h")) return ParseResult::kHelp;
    if (command_line && word == "--version") return ParseResult::kVersion;
    if (command_line && word == "--batch") {
      batch = true;
    } else if (word == "--stats") {
      problem.stats = true;
    } else if (word == "--exact") {
      problem.exact = true;
    } else if (word == "--hex") {
      problem.hex = true;
    } else if (word == "--tolerance") {
      if (i + 1 >= words.size() || !ReadTolerance(words[i + 1], problem.tolerance)) {
        error = "--tolerance needs a number from 0 to 1, such as 1e-12";
        return ParseResult::kError;
      }
      ++i;
    } else if (word == "--digits") {
      if (i + 1 >= words.size() || !ReadDigits(words[i + 1], problem.digits)) {
        error = "--digits needs a whole number from 1 to 21";
        return ParseResult::kError;
      }
      ++i;
    } else if (word == "--max-steps") {
      if (i + 1 >= words.size() || !ReadMaxSteps(words[i + 1], problem.max_steps)) {
        error = "--max-steps needs a whole number of at least 1";
        return ParseResult::kError;
      }
      ++i;
    } else if (word == "--resolution") {
      if (i + 1 >= words.size()) {
        error = "--resolution needs a value";
        return ParseResult::kError;
      }
      problem.resolution.assign(words[++i]);
    } else if (svg_file != nullptr && word == "--svg") {
      if (i + 1 >= words.size() || words[i + 1].empty()) {
        error = "--svg needs a file name";
        return ParseResult::kError;
      }
      svg_file->assign(words[++i]);
    } else if (word.starts_with("--")) {
      error = "unknown option '" + std::string(word) + "' (see --help)";
      return ParseResult::kError;
    } else {
      break;
    }
  }
  if (batch) {
    if (svg_file != nullptr && !svg_file->empty()) {
      error = "--svg draws a single problem, not a --batch";
      return ParseResult::kError;
    }
    if (i < words.size()) {
      error = "--batch reads its problems from standard input, not from '" + std::string(words[i]) +
              "'";
      return ParseResult::kError;
    }
    return ParseResult::kBatch;
  }
  if (i >= words.size()) {
    error = "no command given (see --help)";
    return ParseResult::kError;
  }
  problem.command.assign(words[i++]);
  problem.values.resize(words.size() - i);
  for (std::size_t v = 0; i < words.size(); ++i, ++v) problem.values[v].assign(words[i]);
  return ParseResult::kProblem;
}
