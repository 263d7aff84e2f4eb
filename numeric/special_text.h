// Texts for the values no command produces but a formatter must not choke on.
#pragma once

#include <cmath>
#include <string>

#include "numeric/extended.h"

inline std::string NonFiniteText(Extended value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}
