#include "diagram/three_fit_problem.h"

#include <array>
#include <limits>
#include <vector>

namespace three_fit {

Problem ProblemOf(const std::array<Extended, 7>& disjoint, std::array<Extended, kRegions>& share) {
  Extended largest = 0;
  for (Extended s : disjoint) largest = s > largest ? s : largest;
  Extended total = 0;
  std::array<Extended, kRegions> unit{};
  for (std::size_t m = 0; m < kRegions; ++m) {
    unit[m] = disjoint[m] / largest;
    total += unit[m];
  }
  Problem p;
  for (std::size_t m = 0; m < kRegions; ++m) {
    share[m] = unit[m] / total;
    p.asked[m] = static_cast<double>(share[m]);
    if (share[m] > 0 && p.asked[m] == 0) p.asked[m] = std::numeric_limits<double>::min();
  }
  return p;
}

// Each set's share with its pairs' overlaps summed first, so no set comes
// out below an overlap it holds.
std::array<Extended, 3> SetShares(const std::array<Extended, kRegions>& s) {
  return {((s[6] + s[2]) + s[4]) + s[0], ((s[6] + s[2]) + s[5]) + s[1],
          ((s[6] + s[4]) + s[5]) + s[3]};
}

std::array<Extended, 3> PairShares(const std::array<Extended, kRegions>& s) {
  return {s[2] + s[6], s[4] + s[6], s[5] + s[6]};
}

// The rules the zero regions ask for.
std::vector<PairRule> RulesOf(const std::array<Extended, kRegions>& s) {
  std::vector<PairRule> rules;
  const std::array<Extended, 3> pair = PairShares(s);
  for (int q = 0; q < 3; ++q) {
    const int i = kPairEnds[q][0], j = kPairEnds[q][1];
    if (pair[static_cast<std::size_t>(q)] == 0) {
      rules.push_back({i, j, Tie::kApart});
      continue;
    }
    // inside[0]: every region holding i holds j; inside[1] the other way.
    std::array<bool, 2> inside = {true, true};
    for (int m = 0; m < kRegions; ++m) {
      if (s[static_cast<std::size_t>(m)] == 0) continue;
      if (HasSet(m, i) && !HasSet(m, j)) inside[0] = false;
      if (HasSet(m, j) && !HasSet(m, i)) inside[1] = false;
    }
    if (inside[0] && inside[1]) {
      rules.push_back({i, j, Tie::kEqual});
    } else if (inside[0]) {
      rules.push_back({i, j, Tie::kInside});
    } else if (inside[1]) {
      rules.push_back({j, i, Tie::kInside});
    }
  }
  return rules;
}

}  // namespace three_fit
