// The three-set fit's inner parts: its constants, the problem in shares
// (the asked shares, each set's share and the pair rules the empty regions
// ask for) and a fit's measure. Shared by the diagram/three_fit_*.cpp files.
#pragma once

#include <array>
#include <cstddef>
#include <numbers>
#include <vector>

#include "diagram/three_regions.h"
#include "numeric/extended.h"

namespace three_fit {

constexpr int kRegions = kThreeRegions;
constexpr double kPiDouble = std::numbers::pi;
// The share a region that has too little is given before the fit goes on.
constexpr double kPresenceTarget = 0.12;
// Where the barrier starts (a share of the asked share) and its weight.
constexpr double kBarrierStart = 0.25;
constexpr double kBarrierWeight = 0.03;
// The floor the fit keeps every non-empty region above once it has it.
constexpr double kPresenceFloor = 0.11;
// Iterations: Levenberg-Marquardt steps for each start, and Lawson's rounds.
constexpr int kMaxSteps = 80;
constexpr int kLawsonRounds = 12;
constexpr int kLawsonSteps = 12;
constexpr int kFree = 5;
// A region counts as kept in the fit from this much of its share: the rule's
// tenth and a margin, so the final areas in extended precision keep it too.
constexpr double kKeptShare = 0.101;
// Nelder-Mead's iterations on diagError at the end.
constexpr int kPolishSteps = 300;
// The same after the linear steps, which leave less to do.
constexpr int kLinearPolishSteps = 100;
// Steps of the sequential linear programme on diagError.
constexpr int kLinearSteps = 10;
// A region of size 0 counts as drawn in the fit above this share: below it
// the doubles cannot tell a sliver from rounding.
constexpr double kEmptyShare = 1e-12;

using Shares = std::array<double, kRegions>;
using Layout = std::array<RoughCircle, 3>;

inline bool HasSet(int region, int set) { return ((region + 1) >> set & 1) != 0; }

// What the data says each pair must keep: nothing in common, or one set
// inside the other.
enum class Tie { kNone, kApart, kInside, kEqual };
struct PairRule {
  int i = 0, j = 0;  // for kInside, i lies inside j
  Tie tie = Tie::kNone;
};

struct Problem {
  Shares asked{};               // shares of the union
  std::array<double, 3> set{};  // each set's share, inclusive
  int fixed = 0;                // the set whose radius stays fixed
  std::vector<PairRule> rules;
  // Whether a fit with fewer empty regions drawn wins before diagError
  // (else diagError alone decides, past the presence rule).
  bool keep_empty = true;
};

// Whether the fit holds region m to the presence rule: a non-empty region
// the doubles can see. One below kEmptyShare is as far below rounding as a
// sliver of an empty region is; making room for it would move the circles
// by what the doubles cannot measure, at the cost of every other region, so
// it is left to the answer's note.
inline bool Held(const Problem& p, std::size_t m) { return p.asked[m] >= kEmptyShare; }

struct Candidate {
  Layout layout{};
  Shares fitted{};
  double diag_error = 0;
  double cost = 0;
  bool kept = false;        // every non-empty region above its tenth
  int empty_with_area = 0;  // regions of size 0 that have area, if the problem counts them
};

inline constexpr int kPairEnds[3][2] = {{0, 1}, {0, 2}, {1, 2}};

// The problem from the seven sizes: the asked shares (a share too small for
// a double kept above 0), and the shares in extended in `share`.
Problem ProblemOf(const std::array<Extended, 7>& disjoint, std::array<Extended, kRegions>& share);
// Each set's share, inclusive, and each pair's (0&1, 0&2, 1&2).
std::array<Extended, 3> SetShares(const std::array<Extended, kRegions>& s);
std::array<Extended, 3> PairShares(const std::array<Extended, kRegions>& s);
// The rules the zero regions ask for.
std::vector<PairRule> RulesOf(const std::array<Extended, kRegions>& s);

}  // namespace three_fit
