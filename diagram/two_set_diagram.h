// A solved two-set diagram (diagram/diagram_solve.h) described as a
// diagram of named sets (diagram/set_diagram.h), for the answers and
// pictures of sets given by name: circle 1 at (0, 0), circle 2 at (d, 0).
//
//   TwoSetDiagram(SolveDiagram({120, 80, 30}).diagram, {"A", "B"})
//     -> circles {0, 0, 6.18...}, {6.50..., 0, 5.04...};
//        regions A asked 90, B asked 50, A&B asked 30, each fitted from
//        the circles (the overlap the exact lens area); diagError and
//        stress of those, about 1e-19
#pragma once

#include <string>
#include <vector>

#include "diagram/diagram_solve.h"
#include "diagram/set_diagram.h"

SetDiagram TwoSetDiagram(const Diagram& diagram, const std::vector<std::string>& names);

// diagError and stress of fitted against asked region sizes, as
// diagram/set_diagram.h defines them (0 where every size is 0).
void MeasureFit(SetDiagram& diagram);
