/*
 * Checks ReadSetNotation, which turns words such as A=120 or A&B=30 into set names and disjoint
 * region sizes, or into an error sentence. Two tables drive it through the Read helper: one lists
 * words that must be accepted with their regions, the other words that must be refused with the
 * exact message. A random round trip then builds words from known regions and expects those
 * regions back. The last test passes accepted sizes on to TwoSetSizes and ThreeSetRegions.
 * Throughout, the region at index m - 1 belongs to bit mask m, where bit 0 is the first set, bit 1
 * the second and bit 2 the third.
 */
#include "diagram/set_notation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

SetNotationResult Read(const std::vector<std::string>& words, SetSizeKind kind) {
  // The views borrow the characters of words, so words must outlive the call; a temporary list in
  // the caller's expression does.
  const std::vector<std::string_view> views(words.begin(), words.end());
  return ReadSetNotation(views, kind);
}

// Inclusive means a size counts everything inside the named sets, deeper overlaps too; disjoint
// means it counts only what lies in exactly those sets.
constexpr SetSizeKind kIn = SetSizeKind::kInclusive;
constexpr SetSizeKind kDis = SetSizeKind::kDisjoint;

struct Reading {
  const char* name;
  std::vector<std::string> words;
  SetSizeKind kind;
  std::vector<std::string> names;
  // In mask order: three entries for two sets, seven for three. With A=120, A&B=30, A&C=20 and
  // A&B&C=5 read as inclusive, the part only in A is 120 - 30 - 20 + 5 = 75, at index 0.
  std::vector<Extended> disjoint;
};

const Reading kReadings[] = {
    {"three_inclusive",
     {"A=120", "B=80", "C=60", "A&B=30", "A&C=20", "B&C=10", "A&B&C=5"},
     kIn,
     {"A", "B", "C"},
     {75, 45, 25, 35, 15, 5, 5}},
    {"three_disjoint",
     {"A=120", "B=80", "C=60", "A&B=30", "A&C=20", "B&C=10", "A&B&C=5"},
     kDis,
     {"A", "B", "C"},
     {120, 80, 30, 60, 20, 10, 5}},
    {"two_inclusive", {"A=120", "B=80", "A&B=30"}, kIn, {"A", "B"}, {90, 50, 30}},
    {"two_disjoint", {"A=120", "B=80", "A&B=30"}, kDis, {"A", "B"}, {120, 80, 30}},
    {"sets_ordered_by_first_appearance",
     {"B&C=10", "A=5", "C=20", "B=30"},
     kIn,
     {"B", "C", "A"},
     {20, 10, 10, 5, 0, 0, 0}},
    {"combination_in_any_order", {"B&A=3", "A=5", "B=4"}, kIn, {"B", "A"}, {1, 2, 3}},
    {"names_with_spaces_split_at_the_last_equals",
     {"Cat owners=10", "x=y=4", "Cat owners&x=y=2"},
     kIn,
     {"Cat owners", "x=y"},
     {8, 2, 2}},
    {"left_out_combinations_are_zero",
     {"A=1", "B=2", "C=3"},
     kDis,
     {"A", "B", "C"},
     {1, 2, 0, 3, 0, 0, 0}},
    {"an_empty_set_and_hex_and_minus_zero",
     {"A=0x10", "B=-0", "C=2", "A&C=1"},
     kIn,
     {"A", "B", "C"},
     {15, 0, 0, 1, 1, 0, 0}},
    {"negative_only_by_rounding_is_zero",
     {"A=0.7", "B=1", "C=1", "A&B=0.3", "A&C=0.4"},
     kIn,
     {"A", "B", "C"},
     {0, 1 - 0.3L, 0.3L, 1 - 0.4L, 0.4L, 0, 0}},
    {"venn_js_users_data_read_as_disjoint",
     {"A=16", "B=17", "C=16", "A&B=1", "A&C=0", "B&C=0", "A&B&C=15"},
     kDis,
     {"A", "B", "C"},
     {16, 17, 1, 16, 0, 0, 15}},
};

TEST(set_notation, reads_named_sets_inclusive_or_disjoint) {
  for (const Reading& c : kReadings) {
    SCOPED_TRACE(c.name);
    const SetNotationResult r = Read(c.words, c.kind);
    // A failed ASSERT leaves the whole test, so the rows after it are not run.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.sizes.names, c.names);
    // The loop below indexes both vectors by the expected length, so a mismatch has to stop here.
    ASSERT_EQ(r.sizes.disjoint.size(), c.disjoint.size());
    for (std::size_t i = 0; i < c.disjoint.size(); ++i) {
      // The comparison is exact, with no tolerance, which is why the fractional rows spell their
      // expected values as long double expressions such as 1 - 0.3L.
      EXPECT_EQ(r.sizes.disjoint[i], c.disjoint[i])
          << "region " << i + 1 << ": " << static_cast<double>(r.sizes.disjoint[i]);
    }
  }
}

struct Refusal {
  const char* name;
  std::vector<std::string> words;
  SetSizeKind kind;
  const char* message;
};

// In inclusive notation a combination can't exceed any set or pair that holds it, and a left-out
// pair counts as 0. Staying below each holder is not enough: with A=10, A&B=6, A&C=6 and A&B&C=1,
// the pairs cover 6 + 6 - 1 = 11 of A, leaving -1 for A alone. The first row's words are accepted
// in the other table, where they are read as disjoint.
const Refusal kRefusals[] = {
    {"venn_js_users_data",
     {"A=16", "B=17", "C=16", "A&B=1", "A&C=0", "B&C=0", "A&B&C=15"},
     kIn,
     "A&B&C=15 is larger than A&B=1, which holds it"},
    {"pair_larger_than_a_set",
     {"A=10", "B=20", "A&B=30"},
     kIn,
     "A&B=30 is larger than A=10, which holds it"},
    {"triple_larger_than_a_left_out_pair",
     {"A=10", "B=10", "C=10", "A&B&C=1"},
     kIn,
     "A&B&C=1 is larger than A&B=0 (left out), which holds it"},
    {"pair_larger_than_a_set_in_three",
     {"A=10", "B=4", "C=10", "B&C=5"},
     kIn,
     "B&C=5 is larger than B=4, which holds it"},
    {"region_only_in_a_set_negative",
     {"A=10", "B=10", "C=10", "A&B=6", "A&C=6", "B&C=1", "A&B&C=1"},
     kIn,
     "A=10 is less than A&B=6 + A&C=6 - A&B&C=1 = 11, so the part only in 'A' would be "
     "negative"},
    {"not_name_equals_size", {"A=1", "B"}, kIn, "'B' is not NAME=SIZE, such as A=120 or A&B=30"},
    {"empty_name", {"A=1", "=5"}, kIn, "'=5' has an empty name"},
    {"empty_name_in_a_combination", {"A=1", "B=1", "A&=5"}, kIn, "'A&=5' has an empty name"},
    {"a_name_twice", {"A=1", "A&A=1"}, kDis, "'A&A=1' names 'A' twice"},
    {"size_not_a_number", {"A=x"}, kIn, "the size in 'A=x' is not a number"},
    {"size_missing", {"A="}, kIn, "the size in 'A=' is not a number"},
    {"size_with_a_space", {"A= 5"}, kIn, "the size in 'A= 5' is not a number"},
    {"size_infinite", {"A=1e5000"}, kIn, "the size in 'A=1e5000' is too large"},
    {"size_negative", {"A=-1"}, kDis, "the size in 'A=-1' is negative"},
    {"same_combination_twice",
     {"A=1", "B=2", "A&B=1", "B&A=1"},
     kIn,
     "'B&A=1' gives the same combination as 'A&B=1'"},
    {"same_set_twice", {"A=1", "A=2"}, kIn, "'A=2' gives the same combination as 'A=1'"},
    {"four_sets",
     {"A=1", "B=1", "C=1", "D=1"},
     kDis,
     "'D=1' gives a fourth set: a diagram has at most three"},
    {"a_name_without_a_set",
     {"A=1", "B=1", "A&C=1"},
     kDis,
     "'A&C=1' names 'C', which is not one of the sets: each set needs a word of its own, such "
     "as C=0"},
    {"one_set", {"A=1"}, kIn, "only one set is given, 'A': a diagram needs two or three"},
    {"no_set", {}, kIn, "no set is given: a diagram needs two or three, such as A=120 B=80"},
    {"every_size_zero", {"A=0", "B=0"}, kDis, "every size is 0, so there is nothing to draw"},
    {"control_bytes_escaped",
     {"\x1b[2J"},
     kIn,
     "'\\x1b[2J' is not NAME=SIZE, such as A=120 or A&B=30"},
    {"long_text_cut",
     {std::string(60, 'x') + "=q"},
     kIn,
     "the size in 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' is not a number"},
};

TEST(set_notation, refuses_with_a_sentence_naming_the_word) {
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(c.name);
    const SetNotationResult r = Read(c.words, c.kind);
    EXPECT_EQ(r.error, c.message);
    // A refusal must not hand back half-read names along with its message.
    EXPECT_TRUE(r.sizes.names.empty());
  }
}

// Random disjoint regions written as inclusive sizes read back to the
// same regions, in both notations, whatever the order of the words.
TEST(set_notation, inclusive_sizes_of_random_regions_read_back_to_them) {
  // The fixed seed makes the generator yield the same numbers in each run, so a failing round can
  // be repeated.
  std::mt19937 random(22);
  // Indexed by mask - 1: A&C is mask 5 (bits 0 and 2), hence index 4.
  const char* combos[] = {"A", "B", "A&B", "C", "A&C", "B&C", "A&B&C"};
  for (int round = 0; round < 200; ++round) {
    std::vector<Extended> regions(7);
    // About a quarter of the regions are 0, to exercise empty ones. The rest are whole numbers
    // below 1000, so the sums are exact and the casts to long long below lose nothing.
    for (Extended& v : regions) v = static_cast<Extended>(random() % 4 == 0 ? 0 : random() % 1000);
    // Words whose sizes are all 0 are refused, which would fail the error checks below.
    regions[0] += 1;  // never all 0
    std::vector<std::string> inclusive, disjoint;
    // The sets' own words first, so the sets stay in the order A, B, C.
    for (const unsigned mask : {1u, 2u, 4u, 3u, 5u, 6u, 7u}) {
      Extended sum = 0;
      for (unsigned other = 1; other <= 7; ++other) {
        // Takes the regions whose mask contains this one: for A&B, mask 3, these are 3 and 7, so
        // the inclusive size is regions[2] + regions[6].
        if ((other & mask) == mask) sum += regions[other - 1];
      }
      inclusive.push_back(std::string(combos[mask - 1]) + "=" +
                          std::to_string(static_cast<long long>(sum)));
      disjoint.push_back(std::string(combos[mask - 1]) + "=" +
                         std::to_string(static_cast<long long>(regions[mask - 1])));
    }
    // Only the four combinations are shuffled. Sets are numbered by first appearance, so moving
    // the first three words would reorder the names and the regions.
    std::shuffle(inclusive.begin() + 3, inclusive.end(), random);
    std::shuffle(disjoint.begin() + 3, disjoint.end(), random);
    const SetNotationResult in = Read(inclusive, kIn), dis = Read(disjoint, kDis);
    ASSERT_EQ(in.error, "") << round;
    ASSERT_EQ(dis.error, "") << round;
    EXPECT_EQ(in.sizes.disjoint, regions) << round;
    EXPECT_EQ(dis.sizes.disjoint, regions) << round;
    EXPECT_EQ(in.sizes.names, (std::vector<std::string>{"A", "B", "C"}));
  }
}

TEST(set_notation, sizes_for_the_two_set_solve_and_the_three_set_fit) {
  const SetNotationResult two = Read({"A=120", "B=80", "A&B=30"}, kIn);
  const DiagramSizes s = TwoSetSizes(two.sizes);
  // The sizes here are whole sets again: the regions 90 and 30 add up to 120 for A, and 50 and 30
  // to 80 for B.
  EXPECT_EQ(s.size1, 120);
  EXPECT_EQ(s.size2, 80);
  EXPECT_EQ(s.overlap, 30);
  // A triple of 4 is larger than any of the sets, which is allowed only because the sizes are
  // disjoint; the pairs left out become 0.
  const SetNotationResult three = Read({"A=1", "B=2", "C=3", "A&B&C=4"}, kDis);
  const std::array<Extended, 7> expected = {1, 2, 0, 3, 0, 0, 4};
  EXPECT_EQ(ThreeSetRegions(three.sizes), expected);
}

}  // namespace
