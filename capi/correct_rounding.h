// Correctly rounded answers: the number of the answer's type (double or
// the extended real) nearest the true value, decided from the exact lens
// area's error bounds, and where those leave the side of a rounding
// boundary open, from the area in 128- or 256-bit arithmetic (capi/precise_lens.h).
//
// A value v rounds to the candidate c when it lies between the midpoints
// of c and its two neighbours. The area is compared with those midpoints
// directly; a distance or a radius through the area at the midpoints,
// which the lens area orders (it falls as the distance grows and grows with
// either radius).
#pragma once

#include <optional>

#include "numeric/extended.h"

// The lens area of r1, r2, d (finite, r1, r2 > 0, d >= 0) rounded to
// Target, or nullopt where it rounds past Target's largest finite value.
// Throws ArithFault(kOverflow) where the area leaves the extended range.
//
//   RoundedArea<double>(2, 1, 2.5)  -> 0.52241930206310737 (the double
//                                      nearest 0.5224193020631073789...)
template <class Target>
std::optional<Target> RoundedArea(Extended r1, Extended r2, Extended d);

// The root of a distance or radius problem rounded to Target, from the
// exact solver's answer `solved` (within a few units of the extended last
// place of the root): the distance d with A(r1, r2, d) = area when
// `distance`, else the radius r with A(r1, r, d) = area (r1 the known
// radius, r2 the distance). nullopt where it rounds past Target's range.
template <class Target>
std::optional<Target> RoundedRoot(bool distance, Extended r1, Extended r2, Extended area,
                                  Extended solved);

extern template std::optional<double> RoundedArea<double>(Extended, Extended, Extended);
extern template std::optional<Extended> RoundedArea<Extended>(Extended, Extended, Extended);
extern template std::optional<double> RoundedRoot<double>(bool, Extended, Extended, Extended,
                                                          Extended);
extern template std::optional<Extended> RoundedRoot<Extended>(bool, Extended, Extended, Extended,
                                                              Extended);
