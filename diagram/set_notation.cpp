#include "diagram/set_notation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "diagram/set_diagram.h"
#include "numeric/exact_number.h"
#include "numeric/excerpt.h"
#include "numeric/pair_arithmetic.h"
#include "numeric/round_trip_text.h"

namespace {

// One word as read: its names in the order written and its size.
struct Term {
  std::string_view word;
  std::vector<std::string_view> names;
  Extended size = 0;
};

std::string Quoted(std::string_view text) { return "'" + Excerpt(text) + "'"; }

// Reads one word into `term`; the reason when it is not NAME=SIZE.
std::string ReadTerm(std::string_view word, Term& term) {
  term.word = word;
  const std::size_t equals = word.rfind('=');
  if (equals == std::string_view::npos) {
    return Quoted(word) + " is not NAME=SIZE, such as A=120 or A&B=30";
  }
  std::string_view names = word.substr(0, equals);
  for (;;) {
    const std::size_t amp = names.find('&');
    const std::string_view name = names.substr(0, amp);
    if (name.empty()) return Quoted(word) + " has an empty name";
    if (std::find(term.names.begin(), term.names.end(), name) != term.names.end()) {
      return Quoted(word) + " names " + Quoted(name) + " twice";
    }
    term.names.push_back(name);
    if (amp == std::string_view::npos) break;
    names.remove_prefix(amp + 1);
  }
  const std::string_view size = word.substr(equals + 1);
  const std::optional<Extended> value = ReadExactNumber(size);
  if (!value) return "the size in " + Quoted(word) + " is not a number";
  if (!std::isfinite(*value)) return "the size in " + Quoted(word) + " is too large";
  if (*value < 0) return "the size in " + Quoted(word) + " is negative";
  term.size = *value + 0;  // -0 is 0
  return "";
}

// Whether two terms name the same combination, in any order.
bool SameCombination(const Term& a, const Term& b) {
  if (a.names.size() != b.names.size()) return false;
  return std::all_of(a.names.begin(), a.names.end(), [&](std::string_view n) {
    return std::find(b.names.begin(), b.names.end(), n) != b.names.end();
  });
}

// The exact sum of a few extended reals (Shewchuk's growing expansion,
// so its sign is right however the terms cancel), rounded at the end.
Extended ExactSum(std::initializer_list<Extended> terms) {
  std::vector<Extended> parts;  // nonoverlapping, smallest first, no zeros
  for (const Extended term : terms) {
    Extended carry = term;
    std::vector<Extended> next;
    for (const Extended part : parts) {
      const pairs::Pair sum = pairs::TwoSum(carry, part);
      if (sum.lo != 0) next.push_back(sum.lo);
      carry = sum.hi;
    }
    if (carry != 0) next.push_back(carry);
    parts = std::move(next);
  }
  Extended sum = 0;
  for (const Extended part : parts) sum += part;
  return parts.empty() ? 0 : std::copysign(std::fabs(sum), parts.back());
}

// Half a unit in the last place of a size as read: how far the number the
// user wrote may lie from the extended real that holds it.
Extended ReadingError(Extended size) {
  return size == 0 ? 0 : (std::nextafter(size, INFINITY) - size) / 2;
}

class Reader {
 public:
  explicit Reader(std::span<const Term> terms) : terms_(terms) {}

  // Orders the sets and gives each combination its mask; the reason when a
  // combination names what is not a set, or there are fewer than two.
  std::string Arrange(SetSizes& out) {
    for (const Term& t : terms_) {
      for (const std::string_view name : t.names) {
        if (IsSet(name) && Index(out.names, name) < 0) out.names.emplace_back(name);
      }
    }
    for (const Term& t : terms_) {
      for (const std::string_view name : t.names) {
        if (!IsSet(name)) {
          return Quoted(t.word) + " names " + Quoted(name) +
                 ", which is not one of the sets: each set needs a word of its own, such as " +
                 Excerpt(name) + "=0";
        }
      }
    }
    if (out.names.size() < 2) {
      return out.names.empty() ? "no set is given: a diagram needs two or three, such as A=120 B=80"
                               : "only one set is given, " + Quoted(out.names[0]) +
                                     ": a diagram needs two or three";
    }
    for (const Term& t : terms_) {
      unsigned mask = 0;
      for (const std::string_view name : t.names) mask |= 1u << Index(out.names, name);
      given_[mask] = &t;
    }
    return "";
  }

  Extended Size(unsigned mask) const { return given_[mask] ? given_[mask]->size : 0; }

  // A combination as a message shows it: the word as typed, or the names
  // joined by '&' with "=0 (left out)".
  std::string Shown(unsigned mask, const std::vector<std::string>& names) const {
    if (given_[mask] != nullptr) return Excerpt(given_[mask]->word);
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if ((mask & (1u << i)) == 0) continue;
      if (!joined.empty()) joined += '&';
      joined += names[i];
    }
    return Excerpt(joined) + "=0 (left out)";
  }

 private:
  bool IsSet(std::string_view name) const {
    return std::any_of(terms_.begin(), terms_.end(),
                       [&](const Term& t) { return t.names.size() == 1 && t.names[0] == name; });
  }
  static int Index(const std::vector<std::string>& names, std::string_view name) {
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : static_cast<int>(at - names.begin());
  }

  std::span<const Term> terms_;
  const Term* given_[1u << kMaxDiagramSets] = {};
};

// Inclusive sizes to disjoint regions, or the reason they contradict
// themselves: a combination larger than one that holds it, a region only
// in one set that would be negative.
std::string Disjoin(const Reader& in, SetSizes& out) {
  const unsigned n = static_cast<unsigned>(out.names.size());
  const unsigned all = (1u << n) - 1;
  // Every combination no larger than each one holding it (one set fewer),
  // the larger combinations first and, of their holders, the one without
  // the last set first: A&B&C against A&B, then A&C, then B&C.
  for (unsigned mask = all; mask > 0; --mask) {
    for (unsigned bit = 1u << (n - 1); bit > 0; bit >>= 1) {
      const unsigned holder = mask & ~bit;
      if ((mask & bit) == 0 || holder == 0) continue;
      if (in.Size(mask) > in.Size(holder)) {
        return in.Shown(mask, out.names) + " is larger than " + in.Shown(holder, out.names) +
               ", which holds it";
      }
    }
  }
  out.disjoint.assign(all, 0);
  out.disjoint[all - 1] = in.Size(all);
  if (n == 2) {
    for (const unsigned single : {1u, 2u}) out.disjoint[single - 1] = in.Size(single) - in.Size(3);
    return "";
  }
  for (const unsigned pair : {3u, 5u, 6u}) {
    out.disjoint[pair - 1] = in.Size(pair) - in.Size(7);
  }
  for (unsigned i = 0; i < 3; ++i) {
    const unsigned single = 1u << i;
    const unsigned low = single | (i == 0 ? 2u : 1u);   // with the first other set
    const unsigned high = single | (i == 2 ? 2u : 4u);  // with the second
    const Extended a = in.Size(single), p = in.Size(low), q = in.Size(high), t = in.Size(7);
    Extended only = ExactSum({a, -p, -q, t});
    const Extended slack = ReadingError(a) + ReadingError(p) + ReadingError(q) + ReadingError(t);
    if (only < 0 && -only <= slack) only = 0;
    if (only < 0) {
      return in.Shown(single, out.names) + " is less than " + in.Shown(low, out.names) + " + " +
             in.Shown(high, out.names) + " - " + in.Shown(7, out.names) + " = " +
             RoundTripText(ExactSum({p, q, -t})) + ", so the part only in " + Quoted(out.names[i]) +
             " would be negative";
    }
    out.disjoint[single - 1] = only;
  }
  return "";
}

}  // namespace

SetNotationResult ReadSetNotation(std::span<const std::string_view> words, SetSizeKind kind) {
  SetNotationResult result;
  std::vector<Term> terms;
  std::vector<std::string_view> sets;
  for (const std::string_view word : words) {
    Term term;
    if (std::string e = ReadTerm(word, term); !e.empty()) {
      result.error = std::move(e);
      return result;
    }
    for (const Term& before : terms) {
      if (SameCombination(before, term)) {
        result.error = Quoted(word) + " gives the same combination as " + Quoted(before.word);
        return result;
      }
    }
    if (term.names.size() == 1) {
      if (sets.size() == kMaxDiagramSets) {
        result.error = Quoted(word) + " gives a fourth set: a diagram has at most three";
        return result;
      }
      sets.push_back(term.names[0]);
    }
    terms.push_back(std::move(term));
  }
  Reader reader(terms);
  SetSizes& out = result.sizes;
  if (std::string e = reader.Arrange(out); !e.empty()) {
    return {{}, std::move(e)};
  }
  if (kind == SetSizeKind::kInclusive) {
    result.error = Disjoin(reader, out);
  } else {
    out.disjoint.resize((1u << out.names.size()) - 1);
    for (unsigned mask = 1; mask <= out.disjoint.size(); ++mask) {
      out.disjoint[mask - 1] = reader.Size(mask);
    }
  }
  if (result.error.empty() &&
      std::all_of(out.disjoint.begin(), out.disjoint.end(), [](Extended v) { return v == 0; })) {
    result.error = "every size is 0, so there is nothing to draw";
  }
  if (!result.error.empty()) result.sizes = {};
  return result;
}

DiagramSizes TwoSetSizes(const SetSizes& s) {
  return {s.disjoint[0] + s.disjoint[2], s.disjoint[1] + s.disjoint[2], s.disjoint[2], 0};
}

std::array<Extended, 7> ThreeSetRegions(const SetSizes& s) {
  std::array<Extended, 7> regions{};
  std::copy_n(s.disjoint.begin(), std::min<std::size_t>(7, s.disjoint.size()), regions.begin());
  return regions;
}
