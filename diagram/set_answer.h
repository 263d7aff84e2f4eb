// The answer of a diagram of two or three sets (diagram/set_diagram.h):
// lines for a person and one JSON object for a program. Every number is
// the shortest decimal that reads back to the value (RoundTripText); sizes
// are disjoint, in the input's units; circles in units whose square is
// the unit of the sizes, y upwards.
#pragma once

#include <string>

#include "diagram/set_diagram.h"

// One "key value" line each, without the final newline: each circle, each
// region (its sets' names joined by '&'), diagError, stress, each note.
//   circle    A: 0 0 6.1803872323710332855
//   circle    B: 6.5037668594737396105 0 5.0462650440403200966
//   region    A: asked 90, fitted 90.000000000000000002
//   region    B: asked 50, fitted 50
//   region    A&B: asked 30, fitted 29.999999999999999998
//   diagError 2.1E-20
//   stress    0
//   note      ...
// Names as SetNameText shows them ("set 2" for an empty one).
std::string SetDiagramText(const SetDiagram& diagram);

// One JSON object on one line:
//   {"sets":["A","B"],
//    "circles":[{"set":"A","x":0,"y":0,"r":6.18...},...],
//    "regions":[{"sets":["A"],"asked":90,"fitted":90},...,{"sets":["A","B"],...}],
//    "diagError":2.1E-20,"stress":0,"notes":[]}
// names as valid UTF-8 (ValidUtf8), numbers by JsonNumber (null where not
// finite), the regions in mask order as in the diagram.
std::string SetDiagramJson(const SetDiagram& diagram);
