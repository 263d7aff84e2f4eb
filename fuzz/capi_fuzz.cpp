// The C API over any doubles and long doubles, tangencies to the last ulp
// included. Input: r1, r2 (fuzz/fuzz_input.h, read as doubles, so huge
// values become infinities) and d (a length of its own or r1 + r2,
// |r1 - r2| or 0 moved a few ulps). Checked, for the answers being the
// nearest doubles (rounding to nearest is monotone, and the true values
// are what they are):
// - every status is one of 0 to 3, and an answer is never NaN;
// - the area does not depend on the order of the radii, to the bit, and
//   lies from 0 to the smaller circle's area (lenscalc_area of that circle
//   with itself, concentric);
// - with the area a solved, a distance D has the areas at D's neighbours
//   on either side of a: area(prev D) >= a >= area(next D); a radius R the
//   same the other way round; and either order of the radii gives one D;
// - the long double area does not depend on the order of the radii either.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "fuzz/fuzz_input.h"
#include "lenscalc/lenscalc.h"

namespace {

[[noreturn]] void Fail(const char* what, double a, double b, double c, double got) {
  std::fprintf(stderr, "%s: (%a, %a, %a) gave %a (%.17g)\n", what, a, b, c, got, got);
  std::abort();
}

void CheckStatus(int status, double a, double b, double c) {
  if (status < LENSCALC_OK || status > LENSCALC_OUT_OF_RANGE) Fail("status", a, b, c, status);
}

// The area, or NaN where it is refused.
double Area(double r1, double r2, double d) {
  double area = std::numeric_limits<double>::quiet_NaN();
  const int status = lenscalc_area(r1, r2, d, &area);
  CheckStatus(status, r1, r2, d);
  if (status != LENSCALC_OK) return std::numeric_limits<double>::quiet_NaN();
  if (std::isnan(area)) Fail("NaN area", r1, r2, d, area);
  return area;
}

double Up(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }
double Down(double x) { return std::nextafter(x, 0.0); }

void CheckArea(double r1, double r2, double d) {
  const double area = Area(r1, r2, d);
  if (std::isnan(area)) return;
  if (!(Area(r2, r1, d) == area)) Fail("area depends on the order of the radii", r1, r2, d, area);
  const double smaller = std::fmin(r1, r2);
  const double whole = Area(smaller, smaller, 0);
  if (!(area >= 0 && (std::isnan(whole) || area <= whole)))
    Fail("area outside 0 to the smaller circle", r1, r2, d, area);

  long double area_l = 0, swapped_l = 0;
  if (lenscalc_area_l(r1, r2, d, &area_l) == LENSCALC_OK &&
      lenscalc_area_l(r2, r1, d, &swapped_l) == LENSCALC_OK && !(area_l == swapped_l))
    Fail("long double area depends on the order of the radii", r1, r2, d,
         static_cast<double>(area_l));
}

void CheckDistance(double r1, double r2, double a) {
  lenscalc_answer answer{};
  const int status = lenscalc_distance_answer(r1, r2, a, &answer);
  CheckStatus(status, r1, r2, a);
  if (status != LENSCALC_OK) return;
  const double d = answer.value;
  if (std::isnan(d) || d < 0) Fail("distance", r1, r2, a, d);
  double swapped = 0;
  if (lenscalc_distance(r2, r1, a, &swapped) != LENSCALC_OK || !(swapped == d))
    Fail("distance depends on the order of the radii", r1, r2, a, d);
  if (answer.low != answer.high) return;  // a range: the circles touch at d
  const double below = d > 0 ? Area(r1, r2, Down(d)) : a, above = Area(r1, r2, Up(d));
  if ((!std::isnan(below) && !(below >= a)) || (!std::isnan(above) && !(above <= a)))
    Fail("distance not between its neighbours' areas", r1, r2, a, d);
}

void CheckRadius(double known, double d, double a) {
  lenscalc_answer answer{};
  const int status = lenscalc_radius_answer(known, d, a, &answer);
  CheckStatus(status, known, d, a);
  if (status != LENSCALC_OK || answer.low != answer.high) return;
  const double r = answer.value;
  if (std::isnan(r) || r <= 0) Fail("radius", known, d, a, r);
  const double below = Area(known, Down(r), d), above = Area(known, Up(r), d);
  if ((!std::isnan(below) && !(below <= a)) || (!std::isnan(above) && !(above >= a)))
    Fail("radius not between its neighbours' areas", known, d, a, r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const auto r1 = static_cast<double>(in.TakeLength());
  const auto r2 = static_cast<double>(in.TakeLength());
  double d = 0;
  switch (in.TakeByte() % 4) {
    case 0:
      d = static_cast<double>(in.TakeLength());
      break;
    case 1:
      d = static_cast<double>(in.TakeNear(static_cast<Extended>(r1) + r2));
      break;
    case 2:
      d = static_cast<double>(in.TakeNear(std::fabs(static_cast<Extended>(r1) - r2)));
      break;
    default:
      d = static_cast<double>(in.TakeNear(0));
      break;
  }
  CheckArea(r1, r2, d);
  // The area of this lens, solved back for the distance and for each radius.
  const double a = Area(r1, r2, d);
  if (!std::isnan(a)) {
    CheckDistance(r1, r2, a);
    CheckRadius(r1, d, a);
  }
  // And an area of its own against the same circles.
  const auto own = static_cast<double>(in.TakeLength());
  CheckDistance(r1, r2, own);
  CheckRadius(r2, d, own);
  return 0;
}
