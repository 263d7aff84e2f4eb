#include "capi/correct_rounding.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

#include "capi/precise_lens.h"
#include "geometry/exact_area.h"
#include "geometry/fast_area.h"
#include "numeric/pair_arithmetic.h"

namespace {

using pairs::Pair;

// The true area lies within hi + lo +- bound.
struct Bracket {
  Extended hi = 0;
  Extended lo = 0;
  Extended bound = 0;
};

// The full evaluation's area + area_low lies within about 2^-80 of the
// true area (geometry/exact_area.h); 2^-72 leaves room for that "about".
constexpr Extended kFullBound = 0x1p-72L;
// What the comparisons' own roundings add: a bound is widened by this
// share of itself and of the compared difference.
constexpr Extended kSlack = 0x1p-56L;

// The fast enclosure where it applies (a lens of moderate shape, about 2^-77).
std::optional<Bracket> FastBracket(Extended r1, Extended r2, Extended d) {
  const std::optional<AreaEnclosure> e = EnclosedLensWithChord(r1, r2, d);
  if (!e) return std::nullopt;
  return Bracket{e->rounded, e->rest, e->bound};
}
Bracket FullBracket(Extended r1, Extended r2, Extended d) {
  const LensSlopes lens = ExactLensWithChord(r1, r2, d);
  return {lens.area, lens.area_low, std::fabs(lens.area) * kFullBound};
}

// The sign of (hi + lo) - target where the bracket decides it, else 0.
int SignAgainst(const Bracket& b, Extended target) {
  const Extended difference = (b.hi - target) + b.lo;
  const Extended bound =
      b.bound * (1 + kSlack) + std::fabs(difference) * kSlack + std::fabs(target) * 0x1p-120L;
  if (difference > bound) return 1;
  if (difference < -bound) return -1;
  return 0;
}

// The sign of A(r1, r2, d) - target, d = point.hi + point.lo exactly: from
// the fast enclosure, the full evaluation and the 128- or 256-bit area in turn.
// 0 only where even the last cannot tell.
int AreaSign(Extended r1, Extended r2, Pair point, Extended target) {
  if (point.lo == 0) {
    if (const std::optional<Bracket> fast = FastBracket(r1, r2, point.hi)) {
      if (const int sign = SignAgainst(*fast, target)) return sign;
    }
    if (const int sign = SignAgainst(FullBracket(r1, r2, point.hi), target)) return sign;
  }
  return PreciseAreaSign({r1, 0}, {r2, 0}, point, {target, 0});
}

// A candidate and the steps to its neighbours, in extended reals (exact:
// a double's neighbours and their differences are extended reals). The
// largest finite value's step up is taken as the one below it, so that the
// boundary to overflow is its midpoint.
template <class Target>
struct Candidate {
  Target value;
  Extended up;    // next - value
  Extended down;  // value - previous
};
template <class Target>
Candidate<Target> CandidateOf(Target value) {
  constexpr Target kMax = std::numeric_limits<Target>::max();
  const Target below = std::nextafter(value, -kMax);
  const Extended down = static_cast<Extended>(value) - static_cast<Extended>(below);
  const Extended up = value == kMax ? down
                                    : static_cast<Extended>(std::nextafter(value, kMax)) -
                                          static_cast<Extended>(value);
  return {value, up, down};
}

enum class Move { kStay, kUp, kDown };

// Where a value known to lie in `b` rounds, against candidate c (c within
// a step of b.hi): up, down or c itself; nullopt where the bracket leaves it
// open. The midpoints' offsets from b.hi are exact sums of small terms.
template <class Target>
std::optional<Move> MoveFromBracket(const Candidate<Target>& c, const Bracket& b) {
  const Extended offset = static_cast<Extended>(c.value) - b.hi;
  const Extended up_offset = offset + c.up / 2, down_offset = offset - c.down / 2;
  const Extended over_up = b.lo - up_offset, over_down = b.lo - down_offset;
  const auto beyond = [&b](Extended x) { return b.bound * (1 + kSlack) + std::fabs(x) * kSlack; };
  if (over_up > beyond(over_up)) return Move::kUp;
  if (over_down < -beyond(over_down)) return Move::kDown;
  if (over_up < -beyond(over_up) && over_down > beyond(over_down)) return Move::kStay;
  return std::nullopt;
}

// The midpoints of c with its neighbours as exact pairs: for a double one
// extended real (lo 0), for an extended real the value and half a step.
template <class Target>
Pair UpperMidpoint(const Candidate<Target>& c) {
  return pairs::TwoSum(static_cast<Extended>(c.value), c.up / 2);
}
template <class Target>
Pair LowerMidpoint(const Candidate<Target>& c) {
  return pairs::TwoSum(static_cast<Extended>(c.value), -c.down / 2);
}

template <class Target>
std::optional<Target> Finished(const Candidate<Target>& c, Move move) {
  constexpr Target kMax = std::numeric_limits<Target>::max();
  if (move == Move::kUp) {
    if (c.value == kMax) return std::nullopt;
    return std::nextafter(c.value, kMax);
  }
  if (move == Move::kDown) return std::nextafter(c.value, -kMax);
  return c.value;
}

}  // namespace

template <class Target>
std::optional<Target> RoundedArea(Extended r1, Extended r2, Extended d) {
  if constexpr (std::is_same_v<Target, double>) {
    // The quickest evaluation gives the full one's rounding to the extended
    // real, so the true area lies within half an extended unit of it and
    // the full bound (2^-8 of a unit): where the 11 bits a double leaves
    // off are 2 units or more from its midpoint pattern (0x400), the double
    // conversion rounds the true area too. Read from the bits, for a normal
    // double; about 1 area in 400 goes on.
    if (const std::optional<Extended> area = FastIntersectArea(r1, r2, d)) {
      if (*area >= std::numeric_limits<double>::min() &&
          *area <= std::numeric_limits<double>::max()) {
        std::uint64_t significand = 0;
        std::memcpy(&significand, &*area, sizeof significand);
        const std::uint64_t rest = significand & 0x7ff;
        if (rest < 0x3fe || rest > 0x402) return static_cast<double>(*area);
      }
    }
  }
  const std::optional<Bracket> fast = FastBracket(r1, r2, d);
  const Bracket full = fast ? *fast : FullBracket(r1, r2, d);
  const Target first = static_cast<Target>(full.hi);
  if (std::isinf(first)) return std::nullopt;
  const Candidate<Target> c = CandidateOf(first);
  if (const std::optional<Move> move = MoveFromBracket(c, full)) return Finished(c, *move);
  if (fast) {
    if (const std::optional<Move> move = MoveFromBracket(c, FullBracket(r1, r2, d)))
      return Finished(c, *move);
  }
  // The true area lies within a few units of the extended last place of
  // hi, so within one step of c: the midpoints decide.
  const Pair lens_r1{r1, 0}, lens_r2{r2, 0}, lens_d{d, 0};
  if (PreciseAreaSign(lens_r1, lens_r2, lens_d, UpperMidpoint(c)) > 0)
    return Finished(c, Move::kUp);
  if (PreciseAreaSign(lens_r1, lens_r2, lens_d, LowerMidpoint(c)) < 0)
    return Finished(c, Move::kDown);
  return c.value;
}

template <class Target>
std::optional<Target> RoundedRoot(bool distance, Extended r1, Extended r2, Extended area,
                                  Extended solved) {
  // The sign of A(point) - area, and which way the root lies from a point
  // whose area is above the one asked: the area falls with the distance
  // and grows with a radius.
  const auto sign_at = [&](Pair point) {
    return distance ? AreaSign(r1, r2, point, area)
                    : (point.lo == 0 ? AreaSign(r1, point.hi, {r2, 0}, area)
                                     : PreciseAreaSign({r1, 0}, point, {r2, 0}, {area, 0}));
  };
  const int root_above_if_area_above = distance ? 1 : -1;
  if (std::isinf(static_cast<Target>(solved))) return std::nullopt;
  Candidate<Target> c = CandidateOf(static_cast<Target>(solved));
  // The exact solver's root lies within a few extended units of the true
  // one, so one step of a double (or a few of an extended real) at most.
  constexpr int kMaxMoves = 8;
  for (int moves = 0; moves < kMaxMoves; ++moves) {
    if (c.value > 0) {
      const int below = sign_at(LowerMidpoint(c));
      if (below == -root_above_if_area_above) {
        c = CandidateOf(std::nextafter(c.value, Target{0}));
        continue;
      }
    }
    const int above = sign_at(UpperMidpoint(c));
    if (above == root_above_if_area_above) {
      if (c.value == std::numeric_limits<Target>::max()) return std::nullopt;
      c = CandidateOf(std::nextafter(c.value, std::numeric_limits<Target>::infinity()));
      continue;
    }
    break;
  }
  return c.value;
}

template std::optional<double> RoundedArea<double>(Extended, Extended, Extended);
template std::optional<Extended> RoundedArea<Extended>(Extended, Extended, Extended);
template std::optional<double> RoundedRoot<double>(bool, Extended, Extended, Extended, Extended);
template std::optional<Extended> RoundedRoot<Extended>(bool, Extended, Extended, Extended,
                                                       Extended);
