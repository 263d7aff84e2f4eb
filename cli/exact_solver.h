// The command line's exact mode (--exact): the unknown to the last bits of
// an extended real. Values are read to the nearest extended real
// (ReadExactNumber: any number of digits, or the hexadecimal form), and the
// answer is written as the shortest text that reads back to it
// (RoundTripText), with --digits N as N correctly rounded significant digits
// (DigitsText), or with --hex in the C99 hexadecimal form (HexText).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/solver.h"

// SolveExact(command, problem, picture): solves problem.values for the
// unknown `command` names, as problem.digits and problem.hex say.
//
//   area 2 1 2.5            -> "0.5224193020631073789", status 0
//   --digits 6 area 2 1 2.5 -> "0.522419"
//   --hex area 2 1 2.5      -> "0x1.0b7a8af252049f7cp-1" (every bit)
//   distance 1 1 1.5707963267948966 -> "0.8079455065990344292", status 0
//   distance 3 2 12.566370614359172954 (reads as the whole smaller circle's
//                           area, 4 pi rounded to extended)
//                           -> "0 to 1", status 0: every distance up to |r1 - r2|
//   distance 2 1 0          -> "3 or more", status 0: touching or apart
//   radius2 2 1 12.566370614359172954 (the whole known circle)
//                           -> "3 or more", status 0: any circle holding it
//   radius2 1 3 0           -> "0 to 2", status 0: any circle short of it
//   distance 2 1 4          -> status 1, "No solution found: the area exceeds the smaller
//                              circle by 0.27 of it (the most the circles can share:
//                              3.1415926535897932385)"
//   radius2 1 2 4           -> status 1, "No solution: the area exceeds the known circle by
//                              0.27 of it (the most the circles can share: ...)"
//   area 0 1 1, distance -1 1 1, radius2 1 -2 1
//                           -> status 2, "lenscalc-cli: the radii must be positive" and the like
//   area x 1 1              -> status 2, "lenscalc-cli: R1 'x' is not a number"
//   area 1e5000 1 1         -> status 2, "lenscalc-cli: R1 '1e5000' lies outside the extended
//                              range" (as does a value other than 0 that rounds to 0, such
//                              as 1e-5000)
//   area 1e2470 1e2470 0    -> status 3, "lenscalc-cli: the area lies past the extended range
//                              (above 1.189731495357231765E4932)"
// An area is taken exactly as it reads, with no tolerance: 3.14159265358979324
// reads a little above pi rounded to extended (3.14159265358979323851...), so
// distance 2 1 3.14159265358979324 is status 1, while distance 2 1 kPi's own
// text, 3.1415926535897932385, is "0 to 1".
// On status 0, `picture` gets the picture call of the solved problem, for a
// range the member at which the circles touch ("0 to 1": 1, "3 or more": 3);
// otherwise it is left empty.
Answer SolveExact(const CommandInfo& command, const Problem& problem,
                  std::optional<PictureCall>& picture);

// AppendExactAnswer(command, values, problem, out): the answer of a problem
// SolveExact solves to one value with nothing for standard error (a found
// distance or radius, or an area), from the three values as words, appended
// to `out` as SolveExact writes it, with problem.digits and problem.hex;
// for any other problem (an interval, no solution, a value refused, a fault)
// false, and nothing appended: SolveExact answers those. A batch answers its
// plain lines so, without building a Problem or an Answer.
//   distance 1 1 1.5707963267948966 -> appends "0.8079455065990344292", true
//   distance 2 1 0, area x 1 1, area 1e2470 1e2470 0 -> false
bool AppendExactAnswer(const CommandInfo& command, std::span<const std::string_view> values,
                       const Problem& problem, std::string& out);
