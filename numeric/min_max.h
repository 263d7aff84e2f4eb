// The smaller and the larger of two extended reals, with the tie rule each
// caller relies on.
#pragma once

#include "numeric/extended.h"

// min(a, b): a when a < b, and b otherwise.
inline Extended MinOf(Extended a, Extended b) noexcept { return a < b ? a : b; }

// max(a, b): a when a > b, and b otherwise.
inline Extended MaxOf(Extended a, Extended b) noexcept { return a > b ? a : b; }
