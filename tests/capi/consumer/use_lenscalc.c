/* A C program as a user of the installed lenscalc writes it: the area, a
 * distance, a refused problem and diagrams of two and three sets, each
 * answer checked. */
#include <lenscalc/lenscalc.h>
#include <stdio.h>
#include <string.h>

/* Failures are counted rather than ending the run, so one run reports each wrong answer, and the
   exit status tells a calling script whether there were any. */
int main(void) {
  int failures = 0;
  double area = 0, d = 0;
  if (lenscalc_area(2, 1, 2.5, &area) != LENSCALC_OK || area != 0.52241930206310738) {
    printf("FAIL: area(2, 1, 2.5) = %.17g\n", area);
    ++failures;
  }
  if (lenscalc_distance(1, 1, 1.5707963267948966, &d) != LENSCALC_OK ||
      d != 0.80794550659903441) {
    printf("FAIL: distance(1, 1, pi/2) = %.17g\n", d);
    ++failures;
  }
  int status = lenscalc_distance(2, 1, 4, &d);
  if (status != LENSCALC_NO_SOLUTION || strcmp(lenscalc_message(status), "no solution") != 0) {
    printf("FAIL: distance(2, 1, 4) gave status %d\n", status);
    ++failures;
  }
  lenscalc_diagram g;
  /* The status is tested first: g starts uninitialised, and || stops before its fields are read if
     the call fails. */
  if (lenscalc_diagram2(120, 80, 30, &g) != LENSCALC_OK || g.region_count != 3 ||
      g.regions[2].fitted < 29.999999 || g.regions[2].fitted > 30.000001) {
    printf("FAIL: diagram2(120, 80, 30)\n");
    ++failures;
  }
  {
    /* In mask order as for the C API, so A is 90 + 10 + 5 + 5 = 110. */
    const double regions[7] = {90, 35, 10, 30, 5, 10, 5};
    if (lenscalc_diagram3(regions, &g) != LENSCALC_OK || g.set_count != 3 || g.diag_error > 0.05) {
      printf("FAIL: diagram3\n");
      ++failures;
    }
  }
  /* The macro is fixed when this program is compiled, while the function answers for the library
     it runs with, so a mismatched pair shows up here. */
  if (strcmp(lenscalc_version(), LENSCALC_VERSION_STRING) != 0) {
    printf("FAIL: version %s against the header's %s\n", lenscalc_version(),
           LENSCALC_VERSION_STRING);
    ++failures;
  }
  if (failures == 0) printf("lenscalc %s: all answers right\n", lenscalc_version());
  return failures == 0 ? 0 : 1;
}
