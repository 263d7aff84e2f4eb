// The diagram functions of the C API: a diagram of two or three sets
// (diagram/set_diagram.h) as the plain struct of circles and regions. Two
// sets come from diagram/diagram_solve.h, three from the fit of
// diagram/three_fit.h.
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "diagram/diagram_solve.h"
#include "diagram/set_diagram.h"
#include "diagram/three_fit.h"
#include "diagram/two_set_diagram.h"
#include "lenscalc/lenscalc.h"
#include "numeric/extended.h"

namespace {

// A diagram of two or three sets in the C struct, every number rounded to double.
void FillFigures(const SetDiagram& g, lenscalc_diagram& out) {
  out.set_count = static_cast<int>(g.circles.size());
  for (std::size_t i = 0; i < g.circles.size() && i < LENSCALC_MAX_SETS; ++i) {
    out.circles[i] = {static_cast<double>(g.circles[i].x), static_cast<double>(g.circles[i].y),
                      static_cast<double>(g.circles[i].r)};
  }
  out.region_count = static_cast<int>(g.regions.size());
  for (std::size_t i = 0; i < g.regions.size() && i < LENSCALC_MAX_REGIONS; ++i) {
    out.regions[i] = {g.regions[i].sets, static_cast<double>(g.regions[i].asked),
                      static_cast<double>(g.regions[i].fitted)};
  }
  out.diag_error = static_cast<double>(g.diag_error);
  out.stress = static_cast<double>(g.stress);
}

// A static reason for each way a two-set diagram is refused.
const char* RefusalReason(DiagramOutcome outcome, double size_a, double size_b, double overlap) {
  switch (outcome) {
    case DiagramOutcome::kNoSolution:
      return "the overlap exceeds the smaller size";
    case DiagramOutcome::kOutOfRange:
      return "an area lies past the extended range";
    case DiagramOutcome::kInvalid:
    case DiagramOutcome::kSolved:
      break;
  }
  if (!(std::isfinite(size_a) && std::isfinite(size_b) && std::isfinite(overlap)))
    return "the sizes must be finite numbers";
  if (!(size_a > 0 && size_b > 0)) return "the sizes must be positive";
  return "the overlap must not be negative";
}

int StatusOf(DiagramOutcome outcome) {
  switch (outcome) {
    case DiagramOutcome::kSolved:
      return LENSCALC_OK;
    case DiagramOutcome::kNoSolution:
      return LENSCALC_NO_SOLUTION;
    case DiagramOutcome::kInvalid:
      return LENSCALC_DOMAIN;
    case DiagramOutcome::kOutOfRange:
      return LENSCALC_OUT_OF_RANGE;
  }
  return LENSCALC_DOMAIN;
}

constexpr const char* kNotCarriedOut = "the computation could not be carried out";

}  // namespace

extern "C" {

int lenscalc_diagram2(double size_a, double size_b, double overlap, lenscalc_diagram* diagram) {
  lenscalc_diagram out{};
  out.reason = "";
  int status = LENSCALC_OK;
  try {
    const DiagramResult result = SolveDiagram(DiagramSizes{size_a, size_b, overlap, 0});
    status = StatusOf(result.outcome);
    if (status == LENSCALC_OK) {
      FillFigures(TwoSetDiagram(result.diagram, {"A", "B"}), out);
    } else {
      out.set_count = 2;
      out.region_count = 3;
      out.reason = RefusalReason(result.outcome, size_a, size_b, overlap);
    }
  } catch (...) {  // memory running out: nothing may cross into C
    out.reason = kNotCarriedOut;
    status = LENSCALC_OUT_OF_RANGE;
  }
  if (diagram) *diagram = out;
  return status;
}

int lenscalc_diagram3(const double disjoint[7], lenscalc_diagram* diagram) {
  lenscalc_diagram out{};
  out.set_count = 3;
  out.region_count = 7;
  out.reason = "";
  int status = LENSCALC_OK;
  try {
    const std::vector<std::string> names{"A", "B", "C"};
    std::array<Extended, 7> sizes{};
    if (disjoint) {
      for (std::size_t i = 0; i < sizes.size(); ++i) sizes[i] = disjoint[i];
    }
    if (!disjoint) {
      out.reason = "no sizes given";
      status = LENSCALC_DOMAIN;
    } else if (const char* problem = ThreeSetsProblem(names, sizes)) {
      out.reason = problem;
      status = LENSCALC_DOMAIN;
    } else {
      FillFigures(FitThreeSets(names, sizes), out);
    }
  } catch (...) {  // memory running out: nothing may cross into C
    out.reason = kNotCarriedOut;
    status = LENSCALC_OUT_OF_RANGE;
  }
  if (diagram) *diagram = out;
  return status;
}

}  // extern "C"
