// The notation of named set sizes from any words.
//
// Input: one byte for the kind (even: inclusive, odd: disjoint), then the
// words, separated by newlines. Checked:
// - every input is read or refused, never a throw;
// - a refusal is one sentence: not empty, one line, no final period, no
//   byte a terminal would act on (the words shown through their excerpt);
// - a reading has 2 or 3 distinct names, none empty or holding '&', and
//   2^n - 1 regions, each finite and 0 or more, not all 0;
// - inclusive: every word's size is the sum of the regions its combination
//   holds, to the rounding of the sums (the regions give the words back);
// - the regions written out (RoundTripText) read back as disjoint words to
//   the same values, bit for bit;
// - the title and the regions' texts of a diagram of those sizes are made.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/set_layout.h"
#include "diagram/set_notation.h"
#include "numeric/exact_number.h"
#include "numeric/round_trip_text.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "set_notation_fuzz: %s\n", what);
  std::abort();
}

void CheckRefusal(const std::string& error) {
  Check(!error.empty(), "an empty refusal");
  Check(error.back() != '.', "a refusal ends in a period");
  for (const char c : error) {
    const auto byte = static_cast<unsigned char>(c);
    Check(byte >= 0x20 && byte != 0x7F, "a refusal holds a control byte");
  }
}

// The combination of a word's names as a mask of the sets, or 0.
unsigned MaskOf(std::string_view word, const std::vector<std::string>& names) {
  const std::string_view combination = word.substr(0, word.rfind('='));
  unsigned mask = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t amp = combination.find('&', start);
    const std::string_view name = combination.substr(start, amp - start);
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) return 0;
    mask |= 1u << (at - names.begin());
    if (amp == std::string_view::npos) return mask;
    start = amp + 1;
  }
}

void CheckReading(const std::vector<std::string_view>& words, SetSizeKind kind, const SetSizes& s) {
  const std::size_t n = s.names.size();
  Check(n == 2 || n == 3, "not two or three sets");
  Check(s.disjoint.size() == (1u << n) - 1, "the regions do not match the sets");
  for (std::size_t i = 0; i < n; ++i) {
    Check(!s.names[i].empty() && s.names[i].find('&') == std::string::npos, "a bad name");
    for (std::size_t j = i + 1; j < n; ++j) Check(s.names[i] != s.names[j], "a name twice");
  }
  Extended total = 0;
  for (const Extended v : s.disjoint) {
    Check(std::isfinite(v) && v >= 0 && !std::signbit(v), "a region not finite and 0 or more");
    total += v;
  }
  Check(total > 0, "every region 0");

  for (const std::string_view word : words) {
    const unsigned mask = MaskOf(word, s.names);
    Check(mask != 0, "a word naming no set was read");
    const Extended given = *ReadExactNumber(word.substr(word.rfind('=') + 1));
    if (kind == SetSizeKind::kDisjoint) {
      Check(s.disjoint[mask - 1] == given, "a disjoint size changed");
      continue;
    }
    Extended sum = 0, largest = given;
    for (unsigned m = 1; m <= s.disjoint.size(); ++m) {
      if ((m & mask) != mask) continue;
      sum += s.disjoint[m - 1];
      largest = std::max(largest, s.disjoint[m - 1]);
    }
    Check(std::fabs(sum - given) <= 0x1p-59L * std::max(largest, total), "regions off their word");
  }

  std::vector<std::string> out;
  for (unsigned m = 1; m <= s.disjoint.size(); ++m) {
    std::string word;
    for (std::size_t i = 0; i < n; ++i) {
      if ((m & (1u << i)) == 0) continue;
      if (!word.empty()) word += '&';
      word += s.names[i];
    }
    out.push_back(word + "=" + RoundTripText(s.disjoint[m - 1]));
  }
  const std::vector<std::string_view> views(out.begin(), out.end());
  const SetNotationResult again = ReadSetNotation(views, SetSizeKind::kDisjoint);
  Check(again.error.empty() && again.sizes.names == s.names && again.sizes.disjoint == s.disjoint,
        "the regions written out read back otherwise");

  SetDiagram g;
  g.names = s.names;
  for (unsigned m = 1; m <= s.disjoint.size(); ++m) g.regions.push_back({m, s.disjoint[m - 1], 0});
  Check(!SetDiagramTitle(g).empty(), "no title");
  Check(SetRegionTexts(g, true).size() == s.disjoint.size(), "region texts missing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const SetSizeKind kind = data[0] % 2 == 0 ? SetSizeKind::kInclusive : SetSizeKind::kDisjoint;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string_view> words;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (words.size() == 1 && words[0].empty()) words.clear();
  const SetNotationResult r = ReadSetNotation(words, kind);
  if (r.error.empty()) {
    CheckReading(words, kind, r.sizes);
  } else {
    CheckRefusal(r.error);
    Check(r.sizes.names.empty() && r.sizes.disjoint.empty(), "a refusal with sizes");
  }
  return 0;
}
