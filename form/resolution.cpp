/*
 * Defines the searches' step, 0 until a resolution item is read.
 */
#include "form/resolution.h"

Extended Resolution = 0;
