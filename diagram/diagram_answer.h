// A diagram's answer as text: the lines for a person, one JSON object for
// a program, and the explanation of how firmly the sizes fix the picture.
// Every number is written as the shortest decimal that reads back to the
// value computed (RoundTripText).
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "diagram/diagram_layout.h"
#include "diagram/diagram_solve.h"

struct DiagramExplanation {
  // |dd/dA| A / d for a lens (DiagramCondition); the cases with no single
  // distance have none (has_condition false).
  bool has_condition = false;
  Extended condition = 0;
  // The relative change of d for 1 % more overlap, and for 1 % less; NaN
  // where no lens fits that overlap (JSON null).
  Extended shift_up = std::numeric_limits<Extended>::quiet_NaN();
  Extended shift_down = std::numeric_limits<Extended>::quiet_NaN();
  std::vector<std::string> notes;  // plain sentences, each ending in a period
};

// What the answer means and, at the layout's scale, what the picture
// cannot show faithfully: an overlap, a poke-out or a gap narrower than a
// pixel, a circle less than a pixel across.
DiagramExplanation ExplainDiagram(const Diagram& diagram, const DiagramLayout& layout);

// The answer for a person, one "key value" line each, without the final newline:
//   case      lens
//   r1        6.1803872323710338431
//   ...
//   residual  0
// then "fits" for nested and apart (every distance that fits), and with an
// explanation its "condition" and "note" lines.
std::string DiagramAnswerText(const Diagram& diagram, const DiagramExplanation* explanation);

// One JSON object on one line: case, r1, r2, d, centre1, centre2, points,
// overlap, residual, d_range ([low, high], high null for no upper end),
// sizes ([size1, size2, overlap]), labels when there are names, and
// condition (null when none) and notes with an explanation.
std::string DiagramJson(const Diagram& diagram, const DiagramStyle& style,
                        const DiagramExplanation* explanation);

// A number for JSON: RoundTripText for a finite value, null otherwise.
std::string JsonNumber(Extended value);
