/* lenscalc: the two-circle intersection ("lens") problem and proportional
 * diagrams of two and three sets, as a C library.
 *
 * Every function is pure: it keeps no state between calls, allocates
 * nothing the caller must free, and may be called from any number of
 * threads at once. Every status is one of the LENSCALC_ codes below, the
 * same numbers as the exit statuses of lenscalc-cli.
 *
 * Answers in double are correctly rounded: the double nearest the true
 * value for the exact inputs given (to nearest, ties to even), not a more
 * precise answer rounded a second time. The _l functions answer the same
 * way in long double where it is the 80-bit extended real (x86).
 *
 *   double a;
 *   if (lenscalc_area(2, 1, 2.5, &a) == LENSCALC_OK)   a is 0.5224193020631074
 *   lenscalc_distance(2, 1, 4, &a)   -> LENSCALC_NO_SOLUTION (the area exceeds
 *                                       the smaller circle), a untouched
 */
#ifndef LENSCALC_LENSCALC_H
#define LENSCALC_LENSCALC_H

#define LENSCALC_VERSION_MAJOR 0
#define LENSCALC_VERSION_MINOR 1
#define LENSCALC_VERSION_PATCH 0
#define LENSCALC_VERSION_STRING "0.1.0"
/* 10000 * major + 100 * minor + patch: #if LENSCALC_VERSION >= 100 */
#define LENSCALC_VERSION \
  (LENSCALC_VERSION_MAJOR * 10000 + LENSCALC_VERSION_MINOR * 100 + LENSCALC_VERSION_PATCH)

/* The symbols of the shared library are exported one by one, the functions
 * below in the version node LENSCALC_0.1: the stable interface. On Linux
 * the library also holds the core that lenscalc's own programs link, and
 * exports its C++ functions to them in the node LENSCALC_PRIVATE_<version>:
 * for those programs only, changing with every version, never an interface
 * to build on. Everything else in it stays hidden. Define LENSCALC_STATIC
 * before including this header when linking the static library on
 * Windows. */
#if defined(_WIN32) && !defined(LENSCALC_STATIC)
#ifdef LENSCALC_BUILDING
#define LENSCALC_API __declspec(dllexport)
#else
#define LENSCALC_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define LENSCALC_API __attribute__((visibility("default")))
#else
#define LENSCALC_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Statuses: the exit statuses of lenscalc-cli. The library returns the
 * first four; the other three belong to the command line's step search and
 * files, and lenscalc_message names them too. */
enum {
  LENSCALC_OK = 0,
  LENSCALC_NO_SOLUTION = 1,  /* no value fits: the area exceeds what the circles can share... */
  LENSCALC_DOMAIN = 2,       /* a value out of its domain: a radius not positive, NaN... */
  LENSCALC_OUT_OF_RANGE = 3, /* the answer lies past the range of its type */
  LENSCALC_NO_RADIUS = 4,    /* lenscalc-cli: the radius search ended without an answer */
  LENSCALC_GAVE_UP = 5,      /* lenscalc-cli: a step search gave up after --max-steps passes */
  LENSCALC_IO = 6            /* lenscalc-cli: reading or writing failed */
};

/* The status in words, without a final period ("no solution"); a text for
 * any int, "unknown status" for one not listed. The text is static. */
LENSCALC_API const char* lenscalc_message(int status);

/* The library's version as "0.1.0", the one it was built as (the header's
 * LENSCALC_VERSION is the one a program was compiled against). */
LENSCALC_API const char* lenscalc_version(void);

/* The area two circles of radii r1 and r2 share with their centres d apart.
 * r1, r2 > 0 and d >= 0, all finite, else LENSCALC_DOMAIN. Apart or
 * touching the area is 0; nested it is the smaller circle's. */
LENSCALC_API int lenscalc_area(double r1, double r2, double d, double* area);

/* The distance between the centres at which circles of radii r1 and r2
 * share `area`. Where a whole range of distances fits (area 0: any distance
 * from r1 + r2 up; the whole smaller circle: any distance up to |r1 - r2|),
 * the one at which the circles touch. An area above the smaller circle's,
 * or negative: LENSCALC_NO_SOLUTION. */
LENSCALC_API int lenscalc_distance(double r1, double r2, double area, double* d);

/* The radius of a circle whose centre lies d from the centre of a circle of
 * radius `known`, such that the two share `area`. Where a range of radii
 * fits (area 0 with d > known: any radius up to d - known; the whole known
 * circle: any radius from d + known up), the one at which they touch. */
LENSCALC_API int lenscalc_radius(double known, double d, double area, double* r);

/* The same in long double (the 80-bit extended real), correctly rounded to it. */
LENSCALC_API int lenscalc_area_l(long double r1, long double r2, long double d, long double* area);
LENSCALC_API int lenscalc_distance_l(long double r1, long double r2, long double area,
                                     long double* d);
LENSCALC_API int lenscalc_radius_l(long double known, long double d, long double area,
                                   long double* r);

/* The whole answer of a problem: for one value low == high == value; for
 * a range of values low to high (high may be +infinity) and value the
 * member at which the circles touch; `reason` one sentence without a final
 * period saying why there is no answer ("the area exceeds the smaller
 * circle"), "" when solved. The reason is static text. */
typedef struct lenscalc_answer {
  double value;
  double low;
  double high;
  const char* reason;
} lenscalc_answer;

LENSCALC_API int lenscalc_area_answer(double r1, double r2, double d, lenscalc_answer* answer);
LENSCALC_API int lenscalc_distance_answer(double r1, double r2, double area,
                                          lenscalc_answer* answer);
LENSCALC_API int lenscalc_radius_answer(double known, double d, double area,
                                        lenscalc_answer* answer);

/* Proportional diagrams of two or three sets: each set a circle whose area
 * is its size, placed so that the overlaps have the sizes asked, as nearly
 * as circles allow. Sizes are areas in any unit (counts will do). */
#define LENSCALC_MAX_SETS 3
#define LENSCALC_MAX_REGIONS 7

typedef struct lenscalc_circle {
  double x;
  double y;
  double r;
} lenscalc_circle;

/* One disjoint region: the points inside exactly the sets whose bits are in
 * `sets` (bit i for set i: 5 is "in sets 0 and 2, not in set 1"). */
typedef struct lenscalc_region {
  unsigned sets;
  double asked;  /* the region's size as given */
  double fitted; /* the area the circles give it */
} lenscalc_region;

typedef struct lenscalc_diagram {
  int set_count;                                 /* 2 or 3 */
  lenscalc_circle circles[LENSCALC_MAX_SETS];    /* set_count of them, in the sets' order */
  int region_count;                              /* 2^set_count - 1 */
  lenscalc_region regions[LENSCALC_MAX_REGIONS]; /* sets 1, 2, 3, ... in turn */
  /* The largest |fitted share - asked share| over the regions, the shares
   * taken of the union; and the stress, sum (fitted - b asked)^2 / sum
   * fitted^2 with b the least-squares factor. Both 0 for an exact fit. */
  double diag_error;
  double stress;
  const char* reason; /* "" when solved, else why not (static text) */
} lenscalc_diagram;

/* Two sets of sizes size_a and size_b sharing `overlap`: circle A centred
 * at (0, 0), circle B at (d, 0). Sets that share nothing touch; a set
 * inside the other touches it from inside. An overlap above the smaller
 * size: LENSCALC_NO_SOLUTION; a size not positive, a negative overlap or a
 * value not finite: LENSCALC_DOMAIN (the reason says which). */
LENSCALC_API int lenscalc_diagram2(double size_a, double size_b, double overlap,
                                   lenscalc_diagram* diagram);

/* Three sets A, B, C from the sizes of their seven disjoint regions,
 * disjoint[m - 1] for the region of set mask m: only A, only B, A and B
 * only, only C, A and C only, B and C only, all three. Three circles seldom
 * fit seven sizes exactly: the fit minimises the shares' squared misfit and
 * then the largest (diag_error), keeping every region that is asked for
 * and none that is not where circles allow that without a larger
 * diag_error. A at (0, 0), B on the +x axis,
 * C above it; a set of size 0 is a circle of radius 0. A size negative or
 * not finite, or every size 0: LENSCALC_DOMAIN. */
LENSCALC_API int lenscalc_diagram3(const double disjoint[7], lenscalc_diagram* diagram);

#ifdef __cplusplus
}
#endif

#endif /* LENSCALC_LENSCALC_H */
