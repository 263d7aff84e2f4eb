// The lens functions of the C API over exact mode, every answer correctly
// rounded (capi/correct_rounding.h).
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "capi/correct_rounding.h"
#include "geometry/exact_area.h"
#include "geometry/exact_solve.h"
#include "geometry/fast_area.h"
#include "lenscalc/lenscalc.h"
#include "numeric/arith_fault.h"
#include "numeric/extended.h"

namespace {

template <class T>
struct Solved {
  int status = LENSCALC_OK;
  T value = 0, low = 0, high = 0;
  const char* reason = "";
};

template <class T>
Solved<T> Refused(int status, const char* reason) {
  Solved<T> s;
  s.status = status;
  s.reason = reason;
  return s;
}

template <class T>
Solved<T> One(std::optional<T> value, const char* past_the_range) {
  if (!value) return Refused<T>(LENSCALC_OUT_OF_RANGE, past_the_range);
  Solved<T> s;
  s.value = s.low = s.high = *value;
  return s;
}

template <class T>
bool AllFinite(T a, T b, T c) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

constexpr const char* kNotFinite = "the values must be finite numbers";

template <class T>
Solved<T> AreaOf(T r1, T r2, T d) {
  if (!AllFinite(r1, r2, d)) return Refused<T>(LENSCALC_DOMAIN, kNotFinite);
  if (!(r1 > 0 && r2 > 0)) return Refused<T>(LENSCALC_DOMAIN, "the radii must be positive");
  if (!(d >= 0)) return Refused<T>(LENSCALC_DOMAIN, "the distance must not be negative");
  constexpr const char* kPast = "the area lies past the range of its type";
  // Most double lenses are decided by the fast path on doubles alone.
  if constexpr (std::is_same_v<T, double>) {
    if (const std::optional<double> fast = FastRoundedArea(r1, r2, d)) return One(fast, kPast);
  }
  try {
    const std::optional<T> area = RoundedArea<T>(r1, r2, d);
    if (area && *area == 0 && ExactGaps(r1, r2, d).outer > 0)
      return Refused<T>(LENSCALC_OUT_OF_RANGE, "the area lies below the range of its type");
    return One(area, kPast);
  } catch (const ArithFault&) {
    return Refused<T>(LENSCALC_OUT_OF_RANGE, kPast);
  }
}

// The ends of a range of answers, rounded once to T from the exact inputs
// (a sum or difference of two inputs, which T's own arithmetic rounds
// correctly; the extended solver's ends are those very operations).
template <class T>
Solved<T> Range(const ExactSolution& s, T high_end, T low_end) {
  Solved<T> r;
  const bool upward = std::isinf(s.upper);  // "3 or more" rather than "0 to 1"
  r.low = upward ? low_end : T{0};
  r.high = upward ? std::numeric_limits<T>::infinity() : high_end;
  r.value = upward ? r.low : r.high;  // where the circles touch
  if (std::isinf(r.value))
    return Refused<T>(LENSCALC_OUT_OF_RANGE, "the answer lies past the range of its type");
  return r;
}

template <class T>
Solved<T> FromSolution(const ExactSolution& s, bool distance, Extended r1, Extended r2,
                       Extended area, T high_end, T low_end) {
  switch (s.outcome) {
    case ExactOutcome::kInvalid:
      return Refused<T>(LENSCALC_DOMAIN, s.reason);
    case ExactOutcome::kNoSolution:
      return Refused<T>(LENSCALC_NO_SOLUTION, s.reason);
    case ExactOutcome::kInterval:
      return Range<T>(s, high_end, low_end);
    case ExactOutcome::kFound:
      break;
  }
  return One(RoundedRoot<T>(distance, r1, r2, area, s.value),
             distance ? "the distance lies past the range of its type"
                      : "the radius lies past the range of its type");
}

template <class T>
Solved<T> DistanceOf(T r1, T r2, T area) {
  if (!AllFinite(r1, r2, area)) return Refused<T>(LENSCALC_DOMAIN, kNotFinite);
  try {
    // Nested: up to |r1 - r2|; apart: from r1 + r2.
    return FromSolution<T>(ExactDistance(r1, r2, area), true, r1, r2, area, std::fabs(r1 - r2),
                           r1 + r2);
  } catch (const ArithFault&) {
    return Refused<T>(LENSCALC_OUT_OF_RANGE, "the distance lies past the range of its type");
  }
}

template <class T>
Solved<T> RadiusOf(T known, T d, T area) {
  if (!AllFinite(known, d, area)) return Refused<T>(LENSCALC_DOMAIN, kNotFinite);
  try {
    // Short of the known circle: up to d - known; holding it: from d + known.
    return FromSolution<T>(ExactRadius(known, d, area), false, known, d, area, d - known,
                           d + known);
  } catch (const ArithFault&) {
    return Refused<T>(LENSCALC_OUT_OF_RANGE, "the radius lies past the range of its type");
  }
}

// Runs a solve; anything thrown that is not an arithmetic fault (memory
// running out) must not cross into C: it becomes a status too.
template <class T, class Solve>
Solved<T> Guarded(Solve&& solve) noexcept {
  try {
    return solve();
  } catch (...) {
    return Refused<T>(LENSCALC_OUT_OF_RANGE, "the computation could not be carried out");
  }
}

template <class T>
int Give(const Solved<T>& s, T* out) {
  if (s.status == LENSCALC_OK && out) *out = s.value;
  return s.status;
}

int GiveAnswer(const Solved<double>& s, lenscalc_answer* answer) {
  if (answer) {
    answer->value = s.value;
    answer->low = s.low;
    answer->high = s.high;
    answer->reason = s.reason;
    if (s.status != LENSCALC_OK) {
      answer->value = answer->low = answer->high = std::numeric_limits<double>::quiet_NaN();
    }
  }
  return s.status;
}

}  // namespace

extern "C" {

int lenscalc_area(double r1, double r2, double d, double* area) {
  return Give(Guarded<double>([&] { return AreaOf(r1, r2, d); }), area);
}
int lenscalc_distance(double r1, double r2, double area, double* d) {
  return Give(Guarded<double>([&] { return DistanceOf(r1, r2, area); }), d);
}
int lenscalc_radius(double known, double d, double area, double* r) {
  return Give(Guarded<double>([&] { return RadiusOf(known, d, area); }), r);
}

int lenscalc_area_l(long double r1, long double r2, long double d, long double* area) {
  return Give(Guarded<Extended>([&] { return AreaOf<Extended>(r1, r2, d); }), area);
}
int lenscalc_distance_l(long double r1, long double r2, long double area, long double* d) {
  return Give(Guarded<Extended>([&] { return DistanceOf<Extended>(r1, r2, area); }), d);
}
int lenscalc_radius_l(long double known, long double d, long double area, long double* r) {
  return Give(Guarded<Extended>([&] { return RadiusOf<Extended>(known, d, area); }), r);
}

int lenscalc_area_answer(double r1, double r2, double d, lenscalc_answer* answer) {
  return GiveAnswer(Guarded<double>([&] { return AreaOf(r1, r2, d); }), answer);
}
int lenscalc_distance_answer(double r1, double r2, double area, lenscalc_answer* answer) {
  return GiveAnswer(Guarded<double>([&] { return DistanceOf(r1, r2, area); }), answer);
}
int lenscalc_radius_answer(double known, double d, double area, lenscalc_answer* answer) {
  return GiveAnswer(Guarded<double>([&] { return RadiusOf(known, d, area); }), answer);
}

}  // extern "C"
