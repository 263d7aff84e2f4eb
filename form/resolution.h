// The step of both searches, the extended real nearest to the item picked in
// the window's resolution group (0.1, 0.01, 0.001 or 0.0001). It is the one
// program-wide value: the window sets it, the searches read it while they run.
#pragma once

#include "numeric/extended.h"

extern Extended Resolution;
