// The radius search over any known radius, distance and area, with the
// window's settings, a resolution click during the animation (it changes
// the rounding, not the step) and a window that may close.
//
// Input: the host's settings (fuzz/pass_cap_host.h), then k, d and the area
// as a length of its own, or the touching circle's or the known circle's
// area, or 0, moved a few ulps. Runs whose step count could be large are
// skipped, so every run is fast. Checked:
// - the search ends within 2 (2 (|k| + |d|) + 1) / step + 16 passes (going up
//   it passes d + k; going down it stops at the latest one length unit
//   below -|k - d|, where the area, pi r^2, exceeds every earlier error), or
//   within one pass when the step does not move |k - d|;
// - "no solution" exactly when k < d and the known circle is smaller than
//   the area; a found radius is not negative and not above the larger of
//   d + k and |k - d| (the step back of a search going down can land on or,
//   for a negative d, past d + k); "no
//   radius" carries -1 or the negative value reached;
// - the only faults are an invalid operation when an area can pass 2^63
//   units of the rounding, and an overflow with lengths of 10^150 or more.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "fuzz/pass_cap_host.h"
#include "geometry/radius_search.h"
#include "numeric/arith_fault.h"

namespace {

constexpr long kPassBudget = 5000;  // runs allowed more passes than this are skipped
constexpr long kPassMargin = 16;
constexpr long double kOverflowFrom = 1e150L;   // pi r^2 of such lengths nears the double range
constexpr long double kLargestRounded = 9e14L;  // 2^63 units of 0.0001, with room below

[[noreturn]] void Fail(const char* what, long double k, long double d, long double area) {
  std::fprintf(stderr, "%s: SolveRadius(k %La, d %La, A %La)\n  decimal: %.21Lg %.21Lg %.21Lg\n",
               what, k, d, area, k, d, area);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  PassCapHost host(in);
  const bool animate = (in.TakeByte() & 1) != 0;
  const long double k = in.TakeLength();
  const long double d = in.TakeLength();
  long double area = 0;
  switch (in.TakeByte() % 4) {
    case 0:
      area = in.TakeLength();
      break;
    case 1:
      area = in.TakeNear(kPi * (k - d) * (k - d));
      break;
    case 2:
      area = in.TakeNear(kPi * k * k);
      break;
    default:
      area = in.TakeNear(0);
      break;
  }

  const long double lengths = std::fabs(k) + std::fabs(d);
  const long double start = std::fabs(k - d);
  const long double step = host.FirstStep();
  long passes = kPassMargin;
  if (std::isfinite(start) && start + step != start) {
    const long double bound = 2 * (2 * lengths + 1) / step;
    if (!(bound < kPassBudget)) return 0;
    passes += static_cast<long>(bound);
  }
  host.SetCap(2 * passes + 4);

  RadiusResult result;
  try {
    result = SolveRadius(animate, k, d, area, host);
  } catch (const ArithFault& fault) {
    const long double reach = 3 * lengths + 2;  // no trial radius gets farther from 0
    const bool allowed =
        (fault.kind() == FaultKind::kInvalidOperation && kPi * reach * reach >= kLargestRounded) ||
        (fault.kind() == FaultKind::kOverflow && lengths >= kOverflowFrom);
    if (!allowed) Fail(fault.what(), k, d, area);
    return 0;
  }

  const bool no_solution = k < d && kPi * k * k < area;
  if ((result.outcome == RadiusOutcome::kNoSolution) != no_solution)
    Fail("no-solution test", k, d, area);
  if (no_solution) {
    if (result.counts.passes != 0 || host.Drawings() != 0)
      Fail("work after no solution", k, d, area);
    return 0;
  }
  if (!animate && host.Drawings() != 0) Fail("drawn without animation", k, d, area);
  switch (result.outcome) {
    case RadiusOutcome::kFound:
      // The step back (r - step) can land a rounding above where it started.
      if (!(result.radius >= 0 &&
            result.radius <= (d + k > start ? d + k : start) + step * 0x1p-60L)) {
        Fail("found radius out of range", k, d, area);
      }
      break;
    case RadiusOutcome::kNoRadius:
      if (!(result.radius < 0)) Fail("no radius with a radius", k, d, area);
      break;
    case RadiusOutcome::kStopped:
      if (!host.AskedToStop()) Fail("stopped unasked", k, d, area);
      break;
    case RadiusOutcome::kNoSolution:
      break;
  }
  return 0;
}
