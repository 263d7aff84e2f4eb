// The picture of a diagram of two or three sets with its circles at any
// positions (what the fit gives, diagram/set_diagram.h), in the layout
// every picture format draws (diagram/diagram_layout.h).
//
// The circles keep the diagram's geometry: x to the right, y upwards (so
// the picture is the diagram's plane seen as a mathematician draws it),
// centred across the picture. Each region's size stands at the point of
// the region farthest from its edge (RegionCentre), where its text fits
// inside the region with room; a region too small for its text gets the
// text outside the circles, as near as it goes clear of them and of the
// other texts, with a leader line from that point. A region of size 0 has
// no text, nor has a region the circles leave without area. Each set's
// name stands just outside its circle, on the side where it keeps clear
// of the other circles and texts, away from them, upwards where nothing
// decides. The same diagram and style give the same layout on every machine.
// Pixels are doubles: a diagram whose circles, at the scale given, lie
// beyond the double's range (1e308 pixels) gives an infinite picture,
// which the PNG writer refuses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diagram/diagram_layout.h"
#include "diagram/set_diagram.h"
#include "numeric/extended.h"

// The scale at which the circles fill style.width pixels less the margins
// (for the widest diagram of a batch, the scale of all of them); 1 for a
// diagram with no circle of positive radius.
Extended FitSetScale(const SetDiagram& diagram, const DiagramStyle& style);

// The layout at a given scale (pixels per unit of length): as wide as
// style.width, or as the circles or the widest text need; every text
// within the margins; as high as the contents need. The names are the
// diagram's (style.name1 and name2 are not read), drawn as SetNameText
// gives them; an empty one is not drawn.
DiagramLayout LayOutSetDiagram(const SetDiagram& diagram, const DiagramStyle& style,
                               Extended pixels_per_unit);

// A set's name as pictures and the answer's lines show it: valid UTF-8 on
// one line (ValidUtf8, then PictureLabel), "" when it is empty.
std::string SetNameText(std::string_view name);

// The regions' texts, [m - 1] for set mask m: the asked sizes with up to
// six significant digits, or with percent their shares of the union with
// up to three ("37.5 %"); an empty text for a region of size 0.
std::vector<std::string> SetRegionTexts(const SetDiagram& diagram, bool percent);

// What the picture shows, in words, for its title: each set's whole size,
// then what each combination of them shares (inclusive sizes, as the
// two-set title gives them):
//   "A 120, B 80, 30 shared"
//   "A 120, B 80, C 60, shared A&B 30, A&C 20, B&C 10, A&B&C 5"
// "set 2" where a name is empty.
std::string SetDiagramTitle(const SetDiagram& diagram);
