// The general number format, used where a value is written back as the
// user would have typed it.
#pragma once

#include <string>

#include "numeric/extended.h"

// The general number format: at most 15 significant digits (half away from
// zero on the 18-digit expansion), no trailing zeros, no point when nothing
// follows it; fixed notation for 0 and for 0.0001 <= |value| < 10^15,
// otherwise one digit, the others after the point, "E", "-" for a negative
// exponent and the exponent's digits.
//
//   GeneralFormat(1.0L, '.') -> "1"      GeneralFormat(2.5L, '.')    -> "2.5"
//   GeneralFormat(1e-5L, '.') -> "1E-5"  GeneralFormat(2.5e20L, '.') -> "2.5E20"
std::string GeneralFormat(Extended value, char separator);
