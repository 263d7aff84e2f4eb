// Set sizes in the notation of the diagram tools people know: one word a
// set or combination of sets, NAME=SIZE, the names of a combination joined
// by '&'.
//
//   A=120 B=80 C=60 A&B=30 A&C=20 B&C=10 A&B&C=5
//
// Inclusive sizes (the default, as venn.js takes them): A is all of set A,
// A&B all of the intersection of A and B, whatever else it lies in.
// Disjoint sizes (as matplotlib-venn and eulerr take them): A is only in
// A, A&B in A and B and in no other set, A&B&C in all three. A combination
// left out is 0.
//
// A word is split at its last '=' (a name may hold '=' and spaces, never
// '&'); names are compared byte for byte. Every set has a word of its own
// ("C=0" for an empty one); the sets are ordered as their names first
// appear in the words. The size is read by ReadExactNumber.
//
//   ReadSetNotation({"A=120", "B=80", "A&B=30"}, kInclusive)
//     -> names {A, B}, disjoint {90, 50, 30}
//   ReadSetNotation({"A&B=30", "B=80", "A=120"}, kInclusive)
//     -> names {A, B} (A first appears first), disjoint {90, 50, 30}
//   ReadSetNotation({"A=16", "B=17", "C=16", "A&B=1", "A&B&C=15"}, kInclusive)
//     -> error "A&B&C=15 is larger than A&B=1, which holds it"
//
// Errors, each one sentence without the final period, naming the word (in
// an escaped excerpt, numeric/excerpt.h): a word that is not NAME=SIZE, an
// empty name, a name twice in one combination, a size that is not a number,
// not finite or negative, the same combination twice, a fourth set, a
// combination naming a set that has no word of its own, fewer than two
// sets, every size 0; and for inclusive sizes, a combination larger than
// one that holds it, or a region that would be negative.
//
// An inclusive region whose exact value is negative only by the rounding
// of the sizes to extended reals (A=0.3 A&B=0.1 A&C=0.2) is 0.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/diagram_solve.h"
#include "numeric/extended.h"

enum class SetSizeKind { kInclusive, kDisjoint };

struct SetSizes {
  std::vector<std::string> names;  // 2 or 3, in the order they first appear
  // 2^n - 1 disjoint sizes, in the input's units: disjoint[m - 1] is the
  // region of set mask m (bit i for set i), as in diagram/set_diagram.h.
  std::vector<Extended> disjoint;
};

struct SetNotationResult {
  SetSizes sizes;
  std::string error;  // one sentence, no final period; empty when read
};

SetNotationResult ReadSetNotation(std::span<const std::string_view> words, SetSizeKind kind);

// Two sets as the two-set solve takes them: size1 = only 1 + both,
// size2 = only 2 + both, overlap = both (gap 0).
DiagramSizes TwoSetSizes(const SetSizes& sizes);

// Three sets' seven disjoint sizes, [m - 1] the region of mask m.
std::array<Extended, 7> ThreeSetRegions(const SetSizes& sizes);
