#include "geometry/radius_search.h"

#include <cmath>
#include <cstdint>

#include "geometry/intersect_area.h"
#include "numeric/checked.h"

namespace {

constexpr Extended kStartBest = 1000000;  // only a first error above this is refused
constexpr Extended kMatch = 0.000001L;    // an error below this is a match
constexpr Extended kCloseEnough = 0.1L;   // below this the radius last evaluated is kept

// f = 1/10^decimals stored as a double: the step RoundArea rounds to.
double RoundingStep(int decimals) noexcept {
  Extended power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  return static_cast<double>(1 / power);  // below the double range at worst, never past it
}

// RoundArea with its rounding step f (0 <= f <= 1) already computed. The
// quotient x/f is tested once: inside the 64-bit range it is finite and
// rounds as it is; outside it, or when f is 0, the checked operations run
// again to raise the fault they name.
Extended RoundToStep(Extended area, double f) {
  const double x = ToDouble(area);
  const Extended quotient = static_cast<Extended>(x) / f;
  if (!(quotient >= -kInt64Limit && quotient < kInt64Limit - 0.5L)) [[unlikely]] {
    static_cast<void>(RoundEvenToInt64(CheckedDiv(x, f)));  // throws for every such quotient
  }
  const std::int64_t n = std::llrint(quotient);
  // |n * f| <= 2^63 * f <= 2^63 lies well inside the double range.
  return static_cast<double>(static_cast<Extended>(n) * f);
}

// The error of a trial radius's area against the wanted area, with the area
// rounded to the places the host gives at this evaluation. The rounding step
// is recomputed only when those places change.
class RadiusError {
 public:
  RadiusError(Extended area, const SearchHost& host) noexcept : area_(area), host_(host) {}

  Extended operator()(Extended trial_area) {
    const int decimals = host_.Decimals();
    if (decimals != decimals_) {
      decimals_ = decimals;
      step_ = RoundingStep(decimals);
    }
    return std::fabs(Checked(RoundToStep(trial_area, step_) - area_));
  }

 private:
  Extended area_;
  const SearchHost& host_;
  int decimals_ = 0;
  double step_ = RoundingStep(0);
};

RadiusResult Answer(RadiusOutcome outcome, Extended radius, SearchCounts counts) {
  return RadiusResult{outcome, radius, counts};
}

}  // namespace

Extended RoundArea(Extended area, int decimals) {
  return RoundToStep(area, RoundingStep(decimals));
}

RadiusResult SolveRadius(bool animate, Extended k, Extended d, Extended area, SearchHost& host) {
  const Extended resolution = host.Resolution();
  SearchCounts counts;
  Extended r;
  Extended step = resolution;
  if (k >= d) {
    r = Checked(k - d);
    const Extended touching = Checked(Checked(r * r) * kPi);
    if (!(area > touching)) step = -resolution;
  } else {
    if (Checked(Checked(kPi * k) * k) < area) {
      return Answer(RadiusOutcome::kNoSolution, -1, counts);
    }
    r = Checked(d - k);
  }

  // A pass evaluates the radius the previous pass stepped to, whose area that
  // pass already computed: the area of the same three lengths has the same
  // bits, so it is kept and only its rounding (which follows the host's
  // places) is done again.
  Extended best = kStartBest;
  const Extended limit = Checked(d + k);
  Extended trial_area = IntersectArea(k, r, d);
  RadiusError error(area, host);
  Extended err;
  long until_keep_alive = host.PassesToKeepAlive(0);
  for (;;) {
    if (until_keep_alive == 0) {
      if (!host.ProcessPendingEvents()) return Answer(RadiusOutcome::kStopped, -1, counts);
      until_keep_alive = host.PassesToKeepAlive(counts.passes);
    }
    --until_keep_alive;
    ++counts.passes;
    err = error(trial_area);
    if (!(err <= best)) {
      if (counts.accepted == 0) return Answer(RadiusOutcome::kNoRadius, -1, counts);
      break;
    }
    best = err;
    const Extended next = Checked(r + step);
    if (next == r) return Answer(RadiusOutcome::kNoRadius, -1, counts);
    r = next;
    trial_area = IntersectArea(k, r, d);
    err = error(trial_area);
    ++counts.accepted;
    if (animate && host.Animate()) {
      if (host.RadiusOneUnknown()) {
        host.Draw(r, k, d);
      } else {
        host.Draw(k, r, d);
      }
      if (!host.ProcessPendingEvents()) return Answer(RadiusOutcome::kStopped, -1, counts);
    }
    if (err < kMatch || r > limit || err > best) break;
  }

  if (r >= limit) return Answer(RadiusOutcome::kNoRadius, -1, counts);
  const Extended radius = err < kCloseEnough ? r : Checked(r - step);
  if (radius < 0) return Answer(RadiusOutcome::kNoRadius, radius, counts);
  return Answer(RadiusOutcome::kFound, radius, counts);
}
