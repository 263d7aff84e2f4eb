// A long double shown as hexfloat and as 21 decimal digits, so that a one-ulp
// mismatch is visible at once.
#pragma once

#include <cstdio>
#include <string>

inline std::string Show(long double v) {
  char text[96];
  std::snprintf(text, sizeof text, "%La (%.21Lg)", v, v);
  return text;
}
