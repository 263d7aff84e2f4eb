#include "geometry/search_budget.h"

#include <cmath>
#include <limits>

#include "geometry/distance_search.h"
#include "geometry/exact_area.h"
#include "geometry/exact_solve.h"
#include "geometry/fixed_host.h"
#include "geometry/intersect_area.h"
#include "geometry/radius_search.h"
#include "numeric/arith_fault.h"
#include "numeric/checked.h"
#include "numeric/min_max.h"

namespace {

// Below this budget the search itself is over at once; nothing is proved.
constexpr long long kFewestPasses = 16;
// Lengths within this bound keep every intermediate of the lens formula far
// inside the extended range, so no pass on the way can fault.
constexpr Extended kLargestLength = 0x1p1000L;
// How far a computed area may lie from the true one T: kAbsoluteError +
// kRelativeError T.
constexpr Extended kAbsoluteError = 0x1p-32L;
constexpr Extended kRelativeError = 0x1p-62L;
// Slack for the exact evaluations' own last bits and the bounds' roundings.
constexpr Extended kSlack = 0x1p-40L;
// Radius search: its match, and the largest rounded quotient kept clear of
// the 64-bit fault.
constexpr Extended kMatch = 0.000001L;
constexpr Extended kLargestQuotient = 0x1p62L;
constexpr int kPieces = 32;

// The spacing of extended reals at |x|.
Extended Ulp(Extended x) {
  if (x == 0) return std::numeric_limits<Extended>::denorm_min();
  return std::ldexp(1.0L, std::ilogb(x) - 63);
}

// The least and largest step that repeated addition of `resolution` takes
// at values of magnitude up to `reach`, or nullopt where a step could vanish.
struct StepRange {
  Extended least;
  Extended most;
};
std::optional<StepRange> Steps(Extended resolution, Extended reach) {
  const Extended u = Ulp(reach + resolution);
  if (!(u <= resolution)) return std::nullopt;
  return StepRange{(resolution - u / 2) * (1 - kSlack), (resolution + u / 2) * (1 + kSlack)};
}

// The error bound of a computed area of at most `area`.
Extended AreaError(Extended area) { return kAbsoluteError + kRelativeError * area; }

// The least change of the true area over one step that keeps two computed
// areas, each of at most `largest`, in the same order: twice the error, and
// twice that again for the exact evaluations the bounds are formed from.
Extended LeastChange(Extended largest) { return 4 * AreaError(largest); }

// Whether the slope over [lo, hi] times the least step is at least `change`,
// in kPieces pieces each bounded from its two ends: min(s(a), s(b)) for a
// unimodal slope, or min(s(a), s(b) a / b) for one of the form 2 r theta(r)
// with theta unimodal (`radial`).
template <typename Slope>
bool SlopeHolds(Slope slope, Extended lo, Extended hi, Extended least_step, Extended change,
                bool radial) {
  Extended a = lo;
  Extended at_a = slope(a);
  for (int i = 1; i <= kPieces; ++i) {
    const Extended b = i == kPieces ? hi : lo + (hi - lo) * i / kPieces;
    const Extended at_b = slope(b);
    const Extended least = MinOf(at_a, radial ? at_b * (a / b) : at_b);
    if (!(least * (1 - kSlack) * least_step >= change)) return false;
    a = b;
    at_a = at_b;
  }
  return true;
}

bool Settled(const ExactSolution& exact) {
  return exact.outcome == ExactOutcome::kFound || exact.outcome == ExactOutcome::kInterval;
}

std::optional<Extended> DistanceOverrun(Extended r1, Extended r2, Extended area,
                                        Extended resolution, long long max_passes) {
  const Extended start = std::fabs(Checked(r1 - r2));
  const ExactSolution exact = ExactDistance(r1, r2, area);
  if (!Settled(exact)) return std::nullopt;
  const Extended estimate = (exact.value - start) / resolution;
  if (!(estimate > static_cast<Extended>(max_passes))) return std::nullopt;

  // The passes at the start and one step on, as the search runs them.
  FixedSettingsHost probe(resolution, 1, 2);
  if (SearchDistance(r1, r2, area, probe).outcome != DistanceOutcome::kStopped) {
    return std::nullopt;
  }
  const Extended first = Checked(start + resolution);
  const Extended budget = static_cast<Extended>(max_passes);
  const std::optional<StepRange> steps = Steps(resolution, first + 3 * resolution * budget);
  if (!steps) return std::nullopt;
  // At or past the distance of the budget's last pass, and one more.
  const Extended last = first + steps->most * budget;
  if (!(r1 < kLargestLength && r2 < kLargestLength && last + resolution < kLargestLength)) {
    return std::nullopt;
  }
  const Extended at_last = ExactIntersectArea(r1, r2, last);
  if (!(at_last - 2 * AreaError(at_last) >= area)) return std::nullopt;
  const Extended change = LeastChange(SmallerCircleArea(r1, r2));
  const auto chord = [&](Extended d) { return ExactLensWithChord(r1, r2, d).chord; };
  if (!SlopeHolds(chord, first, last, steps->least, change, false)) return std::nullopt;
  return estimate;
}

// What the radius search's rounding to `decimals` places moves an area of
// at most `area` by: half the rounding step and the doubles' roundings.
Extended RoundingError(Extended area, double step) {
  return static_cast<Extended>(step) / 2 * (1 + kSlack) + 0x1p-51L * area;
}

std::optional<Extended> RadiusOverrun(Extended k, Extended d, Extended area, Extended resolution,
                                      int decimals, long long max_passes) {
  const ExactSolution exact = ExactRadius(k, d, area);
  if (!Settled(exact)) return std::nullopt;
  // The start and the direction as the search takes them.
  Extended start;
  bool up = true;
  if (k >= d) {
    start = Checked(k - d);
    up = area > Checked(Checked(start * start) * kPi);
  } else {
    start = Checked(d - k);
  }
  const Extended target = exact.outcome == ExactOutcome::kFound
                              ? exact.value
                              : MinOf(MaxOf(start, exact.value), exact.upper);
  const Extended estimate = std::fabs(target - start) / resolution;
  if (!(estimate > static_cast<Extended>(max_passes))) return std::nullopt;

  // The first pass, as the search runs it.
  FixedSettingsHost probe(resolution, decimals, 1);
  if (SolveRadius(false, k, d, area, probe).outcome != RadiusOutcome::kStopped) {
    return std::nullopt;
  }
  const Extended step = up ? resolution : -resolution;
  const Extended first = Checked(start + step);
  const Extended budget = static_cast<Extended>(max_passes);
  const std::optional<StepRange> steps =
      Steps(resolution, std::fabs(first) + 3 * resolution * budget);
  if (!steps) return std::nullopt;
  const Extended last = up ? first + steps->most * budget : first - steps->most * budget;
  const Extended lo = up ? first : last;
  const Extended hi = up ? last : first;
  if (!(lo > 0 && k < kLargestLength && d < kLargestLength && hi + resolution < kLargestLength)) {
    return std::nullopt;
  }
  if (up && !(last <= Checked(d + k))) return std::nullopt;

  const Extended at_last = ExactIntersectArea(k, last, d);
  const Extended largest = up ? at_last : ExactIntersectArea(k, first, d);
  Extended power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  const double rounding_step = static_cast<double>(1 / power);
  if (!(largest * (1 + kSlack) < kLargestQuotient * static_cast<Extended>(rounding_step))) {
    return std::nullopt;
  }
  // Every rounded area on the way stays on the near side of the wanted one
  // by more than the match.
  const Extended margin =
      2 * AreaError(largest) + RoundingError(largest, rounding_step) + 2 * kMatch;
  if (up ? !(at_last + margin <= area) : !(at_last - margin >= area)) return std::nullopt;
  const auto arc = [&](Extended r) { return ExactLens(k, r, d).arc2; };
  if (!SlopeHolds(arc, lo, hi, steps->least, LeastChange(largest), true)) return std::nullopt;
  return estimate;
}

}  // namespace

std::optional<Extended> DistanceSearchOverrun(Extended r1, Extended r2, Extended area,
                                              Extended resolution, long long max_passes) {
  // The search travels at most 2 min(r1, r2), from |r1 - r2| to r1 + r2.
  if (!(r1 > 0 && r2 > 0 && area >= 0 && resolution > 0) || max_passes < kFewestPasses ||
      !(2 * MinOf(r1, r2) / resolution > static_cast<Extended>(max_passes))) {
    return std::nullopt;
  }
  try {
    return DistanceOverrun(r1, r2, area, resolution, max_passes);
  } catch (const ArithFault&) {
    return std::nullopt;
  }
}

std::optional<Extended> RadiusSearchOverrun(Extended k, Extended d, Extended area,
                                            Extended resolution, int decimals,
                                            long long max_passes) {
  // The search travels at most max(2 d, 2 k) up to d + k, or k - d down to 0.
  if (!(k > 0 && d >= 0 && area >= 0 && resolution > 0 && decimals >= 1) ||
      max_passes < kFewestPasses ||
      !(2 * MaxOf(k, d) / resolution > static_cast<Extended>(max_passes))) {
    return std::nullopt;
  }
  try {
    return RadiusOverrun(k, d, area, resolution, decimals, max_passes);
  } catch (const ArithFault&) {
    return std::nullopt;
  }
}
