// The statuses in words, and the library's version.
#include "lenscalc/lenscalc.h"

extern "C" {

// Each text is a string literal, so the caller may keep the pointer for as long as it likes and
// must not free it. A number that matches no status still gets a text, never null.
const char* lenscalc_message(int status) {
  switch (status) {
    case LENSCALC_OK:
      return "solved";
    case LENSCALC_NO_SOLUTION:
      return "no solution";
    case LENSCALC_DOMAIN:
      return "a value out of its domain";
    case LENSCALC_OUT_OF_RANGE:
      return "a result out of range";
    case LENSCALC_NO_RADIUS:
      return "the radius search ended without an answer";
    case LENSCALC_GAVE_UP:
      return "the step search gave up";
    case LENSCALC_IO:
      return "reading or writing failed";
    default:
      return "unknown status";
  }
}

const char* lenscalc_version(void) { return LENSCALC_VERSION_STRING; }

}  // extern "C"
