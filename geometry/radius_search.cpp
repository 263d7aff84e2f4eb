#include "geometry/radius_search.h"

#include <cmath>

#include "geometry/intersect_area.h"
#include "numeric/checked.h"

namespace {

constexpr Extended kStartBest = 1000000;   // only a first error above this is refused
constexpr Extended kMatch = 0.000001L;     // an error below this is a match
constexpr Extended kCloseEnough = 0.1L;    // below this the radius last evaluated is kept

class RadiusError {
 public:
  RadiusError(Extended k, Extended d, Extended area, const SearchHost& host)
      : k_(k), d_(d), area_(area), host_(host) {}

  Extended operator()(Extended r) const {
    const Extended rounded = RoundArea(IntersectArea(k_, r, d_), host_.Decimals());
    return std::fabs(Checked(rounded - area_));
  }

 private:
  Extended k_, d_, area_;
  const SearchHost& host_;
};

RadiusResult Answer(RadiusOutcome outcome, Extended radius, SearchCounts counts) {
  return RadiusResult{outcome, radius, counts};
}

}  // namespace

Extended RoundArea(Extended area, int decimals) {
  const double x = ToDouble(area);
  Extended power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  const double f = ToDouble(1 / power);
  const std::int64_t n = RoundEvenToInt64(CheckedDiv(x, f));
  return ToDouble(static_cast<Extended>(n) * f);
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

  const RadiusError error(k, d, area, host);
  Extended best = kStartBest;
  const Extended limit = Checked(d + k);
  Extended err;
  for (;;) {
    if (++counts.passes % kKeepAlivePasses == 0 && !host.ProcessPendingEvents()) {
      return Answer(RadiusOutcome::kStopped, -1, counts);
    }
    err = error(r);
    if (!(err <= best)) {
      if (counts.accepted == 0) return Answer(RadiusOutcome::kNoRadius, -1, counts);
      break;
    }
    best = err;
    const Extended next = Checked(r + step);
    if (next == r) return Answer(RadiusOutcome::kNoRadius, -1, counts);
    r = next;
    err = error(r);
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
