// Three sets as three circles: the layout that fits the seven disjoint
// regions best, found reliably, with every region's error stated.
//
// Three circles have six free lengths and the regions are seven, so in
// general no layout gives every region its size; the fit minimises, over
// the layouts that keep every non-empty region,
//   loss = sum over the seven regions of (fitted share - asked share)^2,
// the shares taken of the union, and then lowers the largest of those
// differences (diagError) by reweighting the same sum (Lawson's iteration),
// by Nelder-Mead on diagError itself, then by sequential linear programming
// on diagError (the shares linearised, the step in a box that lowers the
// largest linearised difference most, every kept region held above its
// floor) and Nelder-Mead once more; the same linear steps and Nelder-Mead
// also straight from the least-squares fit, the better of the two kept.
// Each result is kept only where diagError falls and no region is lost or
// newly drawn (after the linear steps not even a sliver of an empty
// region). How:
//   1. the start: each pair placed at the distance whose lens is exactly the
//      pair's overlap (SolveDiagram), touching where the sets do not meet or
//      one holds the other, the three distances made a triangle where they
//      can be; where that layout fits exactly it is the answer;
//   2. more starts: one with all seven regions (the two larger circles
//      crossing, the smallest centred where their edges cross), and six
//      with the pairs' distances varied and the third circle on the other
//      side, so that a poor local minimum is not the answer;
//   3. from each, Levenberg-Marquardt in doubles on the five free lengths
//      (the largest set's radius is fixed, as shares do not see the scale;
//      the Jacobian by central differences), each step projected back so
//      that sets with nothing in common stay apart, a set inside another
//      stays inside it and equal sets stay one circle. A start that has every
//      non-empty region at 0.11 of its share or more keeps it so (steps that
//      would lose one are refused, and a barrier below a quarter of the share
//      lets the fit slide along that floor); the best result that lost a
//      region is given room for it (a circle moved towards a point inside the
//      region's other circles and outside the rest, or the region's circles
//      drawn together and the others pushed off, by the least amount that
//      gives the region 0.12 of its share) and fitted again, and where no
//      result keeps every region, each circle in turn is started at the
//      crossing of the other two;
//   4. the best result: every non-empty region kept first, then the fewest
//      regions of size 0 with area, then the least diagError; its final areas
//      in extended precision (diagram/three_regions.h). Where the pair rules
//      ask more than circles can give (two sets inside a third that cannot
//      hold both apart) and lose a region, the fit without them;
//   5. where the data have a region of size 0 and the fit is not exact, the
//      whole search once more without the pair rules and with diagError
//      alone deciding past the presence rule: where that finds a diagError
//      lower (by a thousandth or more), it is the answer, as keeping the
//      empty regions empty would cost the other regions more than the
//      slivers it gives the empty ones (an empty region's area counts in
//      diagError as its error).
// Where an exact layout exists (the sizes come from three circles) it is
// found: diagError below 1e-9 (the tests check it on random circles).
// What the answer keeps:
//   - every non-empty region has at least a tenth of its asked share of the
//     union, down to shares of 1e-11 (the double fit cannot see a region of
//     a share of about 1e-12, which rounds away in the double areas, and
//     moves no circle for a region below that); a note says when a region
//     falls short;
//   - a region of size 0 has no area where two sets share nothing (the
//     circles touch at most) or a set lies inside another (it touches from
//     inside at most), and a set of size 0 is a circle of radius 0, unless
//     keeping it so would raise diagError (step 5); any region of size 0
//     that has area gets a note, which says what keeping the empty regions
//     empty would raise diagError to where that is the reason.
// Placement, fixed so the same input gives the same bytes: the non-empty
// sets' circles in the order of `names`, the first centred at the origin,
// the second on the +x axis (x >= 0), the third above it (y >= 0); a set of
// size 0 is a circle of radius 0 on the x axis just right of the others.
// Lengths in the input's units: the union of the circles has the area of
// the sum of the sizes. The fit uses only +, -, *, / and sqrt in doubles,
// and the project's own exact routines, so every platform gives the same
// bits; no threads.
//
//   FitThreeSets({"A", "B", "C"}, {90, 40, 10, 30, 5, 10, 5})
//     -> three crossing circles, all seven regions drawn, diag_error 0.0063
//   FitThreeSets({"A", "B", "C"}, {1, 1, 0, 1, 0, 0, 0}) -> three circles touching at most
//
// Invalid input: a size that is negative, infinite or NaN, every size 0, a
// sum of the sizes above half the extended range (about 5.9e4931; the
// union's area is that sum, and its regions must stay finite), or not three
// names. ThreeSetsProblem says why (nullptr when the input is
// valid); FitThreeSets throws std::invalid_argument with that reason.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "diagram/set_diagram.h"
#include "numeric/extended.h"

// disjoint[m - 1] is the size of the region of set mask m (bit 0 the first
// set, bit 1 the second, bit 2 the third): only A, only B, A&B only, only
// C, A&C only, B&C only, A&B&C.
const char* ThreeSetsProblem(const std::vector<std::string>& names,
                             const std::array<Extended, 7>& disjoint) noexcept;

SetDiagram FitThreeSets(std::vector<std::string> names, const std::array<Extended, 7>& disjoint);

// The presence rule's factor: a non-empty region keeps at least this much
// of its asked share.
inline constexpr Extended kLeastShareKept = 0.1L;
