// The yardstick of correct rounding: the lens area from the textbook
// formula (two arc cosines less half of Heron's root) in 1024-bit binary
// floats, a different road from the library's depth and segment series.
// At that width the formula's cancellations near tangency (where the area
// shrinks like the gap to the power 3/2) and at radius ratios up to 2^150
// still leave several hundred bits. Every input is exact in it: a double,
// an extended real, or the midpoint between two neighbours of either.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <limits>

namespace reference {

namespace mp = boost::multiprecision;
using Wide = mp::number<mp::cpp_bin_float<1024, mp::digit_base_2>, mp::et_off>;

inline Wide Pi() {
  static const Wide pi = boost::math::constants::pi<Wide>();
  return pi;
}

inline Wide LensArea(const Wide& r1, const Wide& r2, const Wide& d) {
  if (r1 + r2 <= d) return 0;  // apart or touching: exact at this width
  const Wide smaller = r1 < r2 ? r1 : r2;
  if (d <= mp::abs(r1 - r2)) return Pi() * smaller * smaller;
  const Wide c1 = (d * d + r1 * r1 - r2 * r2) / (2 * d * r1);
  const Wide c2 = (d * d + r2 * r2 - r1 * r1) / (2 * d * r2);
  const Wide heron = (r1 + r2 - d) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2);
  return r1 * r1 * mp::acos(c1) + r2 * r2 * mp::acos(c2) - mp::sqrt(heron) / 2;
}

// The midpoints between a value of type T and its neighbours.
template <class T>
Wide Below(T x) {
  return (Wide(x) + Wide(std::nextafter(x, -std::numeric_limits<T>::infinity()))) / 2;
}
template <class T>
Wide Above(T x) {
  const T next = std::nextafter(x, std::numeric_limits<T>::infinity());
  if (std::isinf(next))  // past the largest finite value, a step of the one below it
    return Wide(x) + (Wide(x) - Wide(std::nextafter(x, T{0}))) / 2;
  return (Wide(x) + Wide(next)) / 2;
}

// Whether `got` is the T nearest the true area: the area lies between its
// midpoints (on one, either neighbour would do; no true area is ever
// found there).
template <class T>
bool IsRoundedArea(T r1, T r2, T d, T got) {
  const Wide area = LensArea(r1, r2, d);
  return Below(got) <= area && area <= Above(got);
}

// Whether `got` is the T nearest the distance at which the lens has
// `area`: the area falls with the distance, so the lens at the midpoint
// below has at least `area` and the one at the midpoint above at most.
template <class T>
bool IsRoundedDistance(T r1, T r2, T area, T got) {
  const Wide target = area;
  const bool below = got == 0 || LensArea(r1, r2, Below(got)) >= target;
  return below && LensArea(r1, r2, Above(got)) <= target;
}

// The same for a radius, the area growing with it.
template <class T>
bool IsRoundedRadius(T known, T d, T area, T got) {
  const Wide target = area;
  const bool below = got == 0 || LensArea(known, Below(got), d) <= target;
  return below && LensArea(known, Above(got), d) >= target;
}

}  // namespace reference
