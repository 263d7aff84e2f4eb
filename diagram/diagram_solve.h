// Two circles from set sizes: the radii, centres and crossing points of the
// area-proportional diagram of two sets and their overlap.
//
// A size is an area in any unit (a count does: area is proportional to
// size), so circle i has radius sqrt(size_i / pi). Circle 1 is centred at
// (0, 0), circle 2 at (d, 0), with d the exact distance at which the two
// circles share the overlap (ExactDistance), and the overlap the answer's
// circles really have is recomputed with the exact lens area.
//
//   SolveDiagram({120, 80, 30}) -> lens, r1 6.1803872323710332855, r2 5.0462650440403200966,
//                                  d 6.5037668594737396105, two points, residual ~6e-20
//   SolveDiagram({120, 80, 80}) -> nested: any d from 0 to r1 - r2 fits; d = r1 - r2
//                                  (circle 2 touching circle 1 from inside at (r1, 0))
//   SolveDiagram({120, 80, 0})  -> apart: any d from r1 + r2 up fits; d = r1 + r2 + gap
//                                  (touching from outside at (r1, 0) when the gap is 0)
//   SolveDiagram({50, 50, 50})  -> equal: one circle, d = 0, no points
//   SolveDiagram({120, 80, 81}) -> kNoSolution "the overlap 81 exceeds the smaller size 80"
//   SolveDiagram({0, 80, 1}), {-1, 2, 1}, {1, 2, -1}, an infinity or NaN
//                               -> kInvalid with the reason
// An overlap below the smaller size but within rounding of it (above
// pi * r^2 of the smaller circle as the extended real holds it) is drawn
// touching from inside, the nearest the circles come; its residual shows
// the hair it misses by.
#pragma once

#include <string>
#include <vector>

#include "numeric/extended.h"

struct DiagramSizes {
  Extended size1 = 0;
  Extended size2 = 0;
  Extended overlap = 0;
  Extended gap = 0;  // the distance between the circles when they share nothing
};

enum class DiagramCase { kLens, kNested, kApart, kEqual };

// "lens", "nested", "apart", "equal".
const char* DiagramCaseName(DiagramCase kind) noexcept;

struct DiagramPoint {
  Extended x = 0;
  Extended y = 0;
};

struct Diagram {
  DiagramSizes sizes;
  DiagramCase kind = DiagramCase::kLens;
  Extended r1 = 0;
  Extended r2 = 0;
  Extended d = 0;
  // Every distance that gives the same overlap: [d, d] for a lens and for
  // equal sets, [0, |r1 - r2|] nested, [r1 + r2, +infinity] apart.
  Extended d_low = 0;
  Extended d_high = 0;
  // The points the two circles share: two where they cross, one where they
  // touch, none when they are apart by a gap, nested with room, or the same circle.
  std::vector<DiagramPoint> points;
  Extended overlap = 0;   // the lens area of r1, r2, d, recomputed exactly
  Extended residual = 0;  // (overlap - asked) / asked; 0 when both are 0
};

enum class DiagramOutcome {
  kSolved,
  kNoSolution,  // the overlap exceeds the smaller size: reason says so
  kInvalid,     // a size, the overlap or the gap out of its domain
  kOutOfRange,  // an area past the extended range on the way (radii near 1e2466)
};

struct DiagramResult {
  DiagramOutcome outcome = DiagramOutcome::kSolved;
  Diagram diagram;
  std::string reason;  // one sentence, no final period; empty when solved
};

DiagramResult SolveDiagram(const DiagramSizes& sizes);

// How firmly the overlap fixes the distance: the relative change of d for
// a relative change of the overlap, |dd/dA| * A / d, for a lens (0 for the
// other cases, where d is not fixed by the overlap or the overlap is 0).
//   DiagramCondition(SolveDiagram({120, 80, 30}).diagram) -> 0.36...
Extended DiagramCondition(const Diagram& diagram);

// The relative change of the distance when the overlap is scaled by
// `factor` (1.01 for 1 % more), by solving again; nullopt-like NaN when the
// scaled overlap has no lens answer (more than the smaller size, or a case
// other than a lens).
Extended DistanceShift(const Diagram& diagram, Extended factor);
