// Writing result text, "%6.*f" with the number of decimals as precision.
//
// The value's magnitude is expanded to 18 significant digits (ties to even),
// cut after `decimals` places and rounded half away from zero on the first
// digit cut off; places beyond the 18th significant digit are 0. A value that
// rounds to zero gets no minus sign. The text is padded on the left with
// spaces to six characters and never cut. From 10^18 on the exponent form is
// written: first digit, the other significant digits without trailing zeros,
// "E" and the power of ten with leading zeros to at least `decimals` digits.
//
//   ResultText(2.5L, 3, '.')     -> " 2.500"   ResultText(0.0625L, 3, '.')  -> " 0.063"
//   ResultText(-0.0625L, 3, '.') -> "-0.063"   ResultText(-0.0004L, 3, '.') -> " 0.000"
//   ResultText(0.125L, 2, '.')   -> "  0.13"   ResultText(1234.5678L, 3, '.') -> "1234.568"
//   ResultText(1e18L, 3, '.')    -> " 1E018"   ResultText(2.5L, 1, ',')     -> "   2,5"
//
// decimals is 0 or more (the window uses 1 to 4). Every text written is again
// number text with the same separator. NaN and infinities, which no command
// produces, are written "NAN", "INF" and "-INF".
#pragma once

#include <string>

#include "numeric/extended.h"

std::string ResultText(Extended value, int decimals, char separator);
