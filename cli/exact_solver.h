// The command line's exact mode (--exact): the unknown to the last bits of
// an extended real, written with up to 18 significant digits in the general
// number format (SignificantText).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "cli/solver.h"
#include "numeric/extended.h"

// SolveExact(command, values, digits, picture): `values` are the command's
// three numbers in the order of kCommands, `digits` 1 to 18.
//
//   area 2 1 2.5            -> "0.522419302063107379", status 0
//   distance 1 1 1.5707963267948966 -> "0.807945506599034429", status 0
//   distance 3 2 12.566370614359172954 (reads as the whole smaller circle's
//                           area, 4 pi rounded to extended)
//                           -> "0 to 1", status 0: every distance up to |r1 - r2|
//   distance 2 1 0          -> "3 or more", status 0: touching or apart
//   radius2 2 1 12.566370614359172954 (the whole known circle)
//                           -> "3 or more", status 0: any circle holding it
//   radius2 1 3 0           -> "0 to 2", status 0: any circle short of it
//   distance 2 1 4          -> status 1, "No solution found: the area exceeds the smaller circle"
//   radius2 1 2 4           -> status 1, "No solution: the area exceeds the known circle"
//   area 0 1 1, distance -1 1 1, radius2 1 -2 1
//                           -> status 2, "lenscalc-cli: the radii must be positive" and the like
//   area 1e2470 1e2470 0    -> status 3, "Floating point overflow."
// An area is taken exactly as it reads, with no tolerance: 18 digits of the
// whole circle's area land just beside it, so distance 2 1 3.14159265358979324
// (just above pi rounded to extended) is status 1, and distance 2 1
// 3.1415926535897932384 (just below) is "1.0000000000001575".
// On status 0 with a single value, `picture` gets the picture call of the
// solved problem; otherwise it is left empty.
Answer SolveExact(std::string_view command, const std::array<Extended, 3>& values, int digits,
                  std::optional<PictureCall>& picture);
