// What a message may show of the text a user typed (numeric/excerpt.h,
// where the diagram's notation reads it too).
#pragma once

#include "numeric/excerpt.h"
