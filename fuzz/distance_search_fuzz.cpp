// The distance search over any radii and areas, with the window's settings,
// a resolution click during the animation and a window that may close.
//
// Input: the host's settings (fuzz/pass_cap_host.h), r1, r2, and the area as
// a length of its own or as the smaller circle's area, 0 or -0.001 moved a
// few ulps. Runs whose step count could be large are skipped, so every run
// is fast. Checked:
// - the search ends within 2 (r1 + r2 - |r1 - r2|) / step + 16 steps for the
//   finest step in use (every step advances the distance by at least half
//   the step, and the first pass at or past r1 + r2 ends the loop), or
//   within one accepted pass when no step moves |r1 - r2|;
// - "no solution" exactly for an area below 0 or above the smaller circle's;
// - a found distance lies between |r1 - r2| and the larger of |r1 - r2| and
//   r1 + r2, give or take two steps, and is the one drawn last;
// - the only fault is an overflow, and only with a radius of 10^1232 or more.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "fuzz/pass_cap_host.h"
#include "geometry/distance_search.h"
#include "geometry/intersect_area.h"
#include "numeric/arith_fault.h"

namespace {

constexpr long kStepBudget = 5000;  // runs allowed more steps than this are skipped
constexpr long kStepMargin = 16;
constexpr long double kFaultFrom = 1e1232L;
constexpr long double kStartMargin = 0.001L;

[[noreturn]] void Fail(const char* what, long double r1, long double r2, long double area) {
  std::fprintf(stderr, "%s: SearchDistance(%La, %La, %La)\n  decimal: %.21Lg %.21Lg %.21Lg\n", what,
               r1, r2, area, r1, r2, area);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  PassCapHost host(in);
  const long double r1 = in.TakeLength();
  const long double r2 = in.TakeLength();
  const long double larger = std::fabs(r1) > std::fabs(r2) ? std::fabs(r1) : std::fabs(r2);

  long double a0 = 0;
  try {
    a0 = SmallerCircleArea(r1, r2);  // where the search starts: the whole smaller circle
  } catch (const ArithFault&) {
    a0 = INFINITY;  // the search must fault as well; checked below
  }
  long double area = 0;
  switch (in.TakeByte() % 4) {
    case 0:
      area = in.TakeLength();
      break;
    case 1:
      area = in.TakeNear(a0);
      break;
    case 2:
      area = in.TakeNear(0);
      break;
    default:
      area = in.TakeNear(-kStartMargin);
      break;
  }

  const long double start = std::fabs(r1 - r2);
  long steps = kStepMargin;
  if (std::isfinite(start) && start + host.CoarsestStep() != start) {
    const long double span = r1 + r2 - start;
    const long double bound = span > 0 ? 2 * span / host.FinestStep() : 0;
    if (!(bound < kStepBudget)) return 0;
    steps += static_cast<long>(bound);
  }
  host.SetCap(steps + 2);

  DistanceResult result;
  try {
    result = SearchDistance(r1, r2, area, host);
  } catch (const ArithFault& fault) {
    if (fault.kind() != FaultKind::kOverflow || larger < kFaultFrom)
      Fail(fault.what(), r1, r2, area);
    return 0;
  }
  if (!std::isfinite(a0)) Fail("no fault where the smaller circle's area overflows", r1, r2, area);

  const bool no_solution = area < 0 || area > a0;
  if ((result.outcome == DistanceOutcome::kNoSolution) != no_solution)
    Fail("no-solution test", r1, r2, area);
  if (no_solution) {
    if (result.counts.passes != 0 || host.Drawings() != 0)
      Fail("work after no solution", r1, r2, area);
    return 0;
  }
  if (result.counts.accepted < 1)
    Fail("first pass refused for an area the circle can hold", r1, r2, area);
  if (result.outcome == DistanceOutcome::kStopped) {
    if (!host.AskedToStop()) Fail("stopped unasked", r1, r2, area);
    return 0;
  }
  const long double d = result.distance;
  const long double far = r1 + r2 > start ? r1 + r2 : start;
  const long double slack = 2 * host.CoarsestStep() + 1e-15L * far;
  if (!(d >= start - slack && d <= far + slack)) Fail("distance out of its range", r1, r2, area);
  if (host.LastDrawnDistance() != d) Fail("answer not drawn last", r1, r2, area);
  return 0;
}
