/*
 * Defines the global search step, zero until the window sets it.
 */
#include "ui/resolution.h"

Extended Resolution = 0;
