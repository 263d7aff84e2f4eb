/*
 * Turns a list of words into a problem in one pass from left to right: options first, each
 * changing a setting, then one command word, then its values, which are kept as text. Rules that
 * tie two options together are checked after the option loop, so those options may come in either
 * order. The first fault ends the parse with a message, and settings changed before it stay
 * changed.
 */
#include "cli/arguments.h"

#include <charconv>
#include <optional>

#include "cli/excerpt.h"
#include "numeric/exact_number.h"
#include "numeric/round_trip_text.h"

namespace {

// A whole number from `low` to `high`, written as plain digits.
template <class Number>
bool ReadWhole(std::string_view word, Number low, Number high, Number& number) {
  // Parsing into a local leaves `number` as it was on failure. The end test refuses trailing
  // characters: "12x" stops at the x. A number too large for its type comes back as an error, not
  // wrapped.
  Number value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return false;
  if (value < low || value > high) return false;
  number = value;
  return true;
}

// "--tolerance REL": REL is a number from 0 to 1, read as exact mode reads.
bool ReadTolerance(std::string_view word, Extended& tolerance) {
  const std::optional<Extended> value = ReadExactNumber(word);
  // Written as a negated "within" test so that a NaN, which fails both comparisons, is refused
  // too.
  if (!value || !(*value >= 0 && *value <= 1)) return false;
  tolerance = *value;
  return true;
}

std::string Quoted(std::string_view word) {
  std::string text = Excerpt(word);
  text.insert(text.begin(), '\'');
  text += '\'';
  return text;
}

std::string ResolutionItemsText() {
  std::string text;
  for (const std::string_view item : kResolutionItems) {
    if (!text.empty()) text += ", ";
    text += item;
  }
  return text;
}

}  // namespace

ParseResult ParseWords(std::span<const std::string_view> words, bool command_line, Problem& problem,
                       std::string& error, CommandLineOptions* options) {
  const auto fail = [&](std::string message) {
    error = std::move(message);
    return ParseResult::kError;
  };
  // Null when the option is the last word. The next word is taken whatever it looks like, leaving
  // each option to check it.
  const auto value_of = [&](std::size_t i) -> const std::string_view* {
    return i + 1 < words.size() ? &words[i + 1] : nullptr;
  };
  std::size_t i = 0;
  bool batch = false;
  bool digits_given = false;
  bool jobs_given = false;
  for (; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (command_line && (word == "--help" || word == "-h")) return ParseResult::kHelp;
    if (command_line && word == "--version") return ParseResult::kVersion;
    if (word == "--") {
      ++i;
      break;
    }
    if (command_line && word == "--batch") {
      batch = true;
    } else if (word == "--stats") {
      problem.stats = true;
    } else if (word == "--exact") {
      problem.exact = true;
    } else if (word == "--hex") {
      problem.hex = true;
    } else if (word == "--tolerance") {
      const std::string_view* value = value_of(i);
      if (value == nullptr || !ReadTolerance(*value, problem.tolerance)) {
        return fail("--tolerance needs a number from 0 to 1, such as 1e-12");
      }
      // Steps over the value; the loop's own step then passes the option. With --tolerance at 0
      // and its value at 1, the next word read is 2.
      ++i;
    } else if (word == "--digits") {
      const std::string_view* value = value_of(i);
      if (value == nullptr || !ReadWhole(*value, 1, kMaxRoundTripDigits, problem.digits)) {
        return fail("--digits needs a whole number from 1 to " +
                    std::to_string(kMaxRoundTripDigits));
      }
      digits_given = true;
      ++i;
    } else if (word == "--max-steps") {
      const std::string_view* value = value_of(i);
      if (value == nullptr || !ReadWhole(*value, 1LL, kMaxMaxSteps, problem.max_steps)) {
        return fail("--max-steps needs a whole number from 1 to " + std::to_string(kMaxMaxSteps));
      }
      ++i;
    } else if (word == "--resolution") {
      const std::string_view* value = value_of(i);
      if (value == nullptr) return fail("--resolution needs a value");
      if (ResolutionDecimals(*value) == 0) {
        return fail("resolution " + Quoted(*value) + " is not one of " + ResolutionItemsText());
      }
      problem.resolution.assign(*value);
      ++i;
    } else if (options != nullptr && word == "--svg") {
      const std::string_view* value = value_of(i);
      // An empty name must be refused, since an empty svg_file means no picture and the test for a
      // second --svg relies on that.
      if (value == nullptr || value->empty())
        return fail("--svg needs a file name, or - for standard output");
      if (!options->svg_file.empty()) return fail("--svg is given twice: a run draws one picture");
      options->svg_file.assign(*value);
      ++i;
    } else if (options != nullptr && word == "--jobs") {
      const std::string_view* value = value_of(i);
      if (value == nullptr || !ReadWhole(*value, 1, kMaxJobs, options->jobs)) {
        return fail("--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs));
      }
      jobs_given = true;
      ++i;
    } else if (word.starts_with("--")) {
      return fail("unknown option " + Quoted(word) + " (see --help)");
    } else {
      break;
    }
  }
  // Tests the setting, not the word, so a batch line may give --digits alone when the command
  // line's defaults already have --exact.
  if (digits_given && !problem.exact) {
    return fail("--digits sets the digits of an --exact answer: add --exact");
  }
  if (batch) {
    if (options != nullptr && !options->svg_file.empty()) {
      return fail("--svg draws a single problem, not a --batch");
    }
    if (i < words.size()) {
      return fail("--batch reads its problems from standard input, not from " + Quoted(words[i]));
    }
    return ParseResult::kBatch;
  }
  // Reached only without --batch, which has returned above.
  if (jobs_given) return fail("--jobs sets the threads of a --batch: add --batch");
  if (i >= words.size()) return fail("no command given (see --help)");
  problem.command.assign(words[i++]);
  // This scan also runs after a "--", so that word does not let a later value start with "--".
  for (std::size_t v = i; v < words.size(); ++v) {
    if (words[v].starts_with("--")) {
      return fail("options come before the command: put " + Quoted(words[v]) + " before " +
                  Quoted(problem.command));
    }
  }
  // Resizing drops values left by an earlier parse into the same problem, as happens from one
  // batch line to the next.
  problem.values.resize(words.size() - i);
  for (std::size_t v = 0; i < words.size(); ++i, ++v) problem.values[v].assign(words[i]);
  // On a batch line "help" gets no special treatment and is returned as an ordinary command.
  if (command_line && problem.command == "help") {
    if (problem.values.size() > 1) return fail("help takes one topic (see lenscalc-cli help)");
    return ParseResult::kHelpTopic;
  }
  return ParseResult::kProblem;
}
