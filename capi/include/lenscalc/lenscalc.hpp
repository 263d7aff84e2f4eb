// lenscalc for C++: the C API (lenscalc/lenscalc.h) as functions that
// return their answer and throw lenscalc::error where there is none.
//
//   lenscalc::area(2, 1, 2.5)        -> 0.5224193020631074
//   lenscalc::distance(2, 1, 4)      -> throws lenscalc::error, status() 1,
//                                       what() "the area exceeds the smaller circle"
//   lenscalc::diagram(120, 80, 30)   -> the circles and regions of two sets
#ifndef LENSCALC_LENSCALC_HPP
#define LENSCALC_LENSCALC_HPP

#include <stdexcept>

#include "lenscalc/lenscalc.h"

namespace lenscalc {

class error : public std::runtime_error {
 public:
  error(int status, const char* reason)
      : std::runtime_error(reason && *reason ? reason : lenscalc_message(status)),
        status_(status) {}
  int status() const noexcept { return status_; }

 private:
  int status_;
};

using answer = lenscalc_answer;
using diagram_figures = lenscalc_diagram;

namespace detail {
inline answer checked(int status, const answer& a) {
  if (status != LENSCALC_OK) throw error(status, a.reason);
  return a;
}
}  // namespace detail

// The whole answer: a range of values where one is not fixed.
inline answer area_answer(double r1, double r2, double d) {
  answer a{};
  return detail::checked(lenscalc_area_answer(r1, r2, d, &a), a);
}
inline answer distance_answer(double r1, double r2, double area) {
  answer a{};
  return detail::checked(lenscalc_distance_answer(r1, r2, area, &a), a);
}
inline answer radius_answer(double known, double d, double area) {
  answer a{};
  return detail::checked(lenscalc_radius_answer(known, d, area, &a), a);
}

// The answer as one double, correctly rounded (for a range, where the circles touch).
inline double area(double r1, double r2, double d) { return area_answer(r1, r2, d).value; }
inline double distance(double r1, double r2, double area) {
  return distance_answer(r1, r2, area).value;
}
inline double radius(double known, double d, double area) {
  return radius_answer(known, d, area).value;
}

// The same in long double, the 80-bit extended real.
inline long double area_l(long double r1, long double r2, long double d) {
  long double out = 0;
  if (const int status = lenscalc_area_l(r1, r2, d, &out)) throw error(status, nullptr);
  return out;
}
inline long double distance_l(long double r1, long double r2, long double area) {
  long double out = 0;
  if (const int status = lenscalc_distance_l(r1, r2, area, &out)) throw error(status, nullptr);
  return out;
}
inline long double radius_l(long double known, long double d, long double area) {
  long double out = 0;
  if (const int status = lenscalc_radius_l(known, d, area, &out)) throw error(status, nullptr);
  return out;
}

// Two sets of sizes a and b sharing `overlap`.
inline diagram_figures diagram(double a, double b, double overlap) {
  diagram_figures g{};
  if (const int status = lenscalc_diagram2(a, b, overlap, &g)) throw error(status, g.reason);
  return g;
}

// Three sets from their seven disjoint regions (lenscalc_diagram3's order).
inline diagram_figures diagram3(const double (&disjoint)[7]) {
  diagram_figures g{};
  if (const int status = lenscalc_diagram3(disjoint, &g)) throw error(status, g.reason);
  return g;
}

}  // namespace lenscalc

#endif  // LENSCALC_LENSCALC_HPP
