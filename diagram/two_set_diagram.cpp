/*
 * Turns a solved pair of circles into the general form of a diagram of named sets and scores how
 * well its areas match the asked sizes. MeasureFit sums over s.regions as it stands, so
 * TwoSetDiagram fills the regions first.
 */
#include "diagram/two_set_diagram.h"

#include <algorithm>
#include <cmath>

SetDiagram TwoSetDiagram(const Diagram& g, const std::vector<std::string>& names) {
  SetDiagram s;
  s.names = names;
  s.names.resize(2);
  s.circles = {{0, 0, g.r1}, {g.d, 0, g.r2}};
  const Extended whole1 = kPi * g.r1 * g.r1, whole2 = kPi * g.r2 * g.r2;
  // The clamp keeps a circle that lies inside the other from getting a tiny negative remainder by
  // rounding.
  s.regions = {{1, g.sizes.size1 - g.sizes.overlap, std::max<Extended>(0, whole1 - g.overlap)},
               {2, g.sizes.size2 - g.sizes.overlap, std::max<Extended>(0, whole2 - g.overlap)},
               {3, g.sizes.overlap, g.overlap}};
  MeasureFit(s);
  return s;
}

void MeasureFit(SetDiagram& s) {
  Extended asked = 0, fitted = 0, cross = 0, asked2 = 0, fitted2 = 0;
  for (const RegionFigure& r : s.regions) {
    asked += r.asked;
    fitted += r.fitted;
    cross += r.fitted * r.asked;
    asked2 += r.asked * r.asked;
    fitted2 += r.fitted * r.fitted;
  }
  s.diag_error = 0;
  s.stress = 0;
  if (!(asked > 0 && fitted > 0)) return;
  // The least-squares factor from asked to fitted, so areas that are all twice the asked sizes
  // give no stress.
  const Extended b = cross / asked2;
  Extended residual = 0;
  for (const RegionFigure& r : s.regions) {
    s.diag_error = std::max(s.diag_error, std::fabs(r.fitted / fitted - r.asked / asked));
    residual += (r.fitted - b * r.asked) * (r.fitted - b * r.asked);
  }
  s.stress = residual / fitted2;
}
