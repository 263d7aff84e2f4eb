// The diagram functions of the C API: the two-set diagram of
// diagram/diagram_solve.h as the plain struct of circles and regions.
#include <array>
#include <cmath>
#include <cstddef>

#include "diagram/diagram_solve.h"
#include "lenscalc/lenscalc.h"
#include "numeric/extended.h"

namespace {

struct RegionSizes {
  unsigned sets;
  Extended asked;
  Extended fitted;
};

// The two figures of fit over the regions (their definitions are in
// lenscalc.h); both 0 where nothing is asked or fitted.
void FillFigures(const RegionSizes* regions, int count, lenscalc_diagram& out) {
  Extended asked_total = 0, fitted_total = 0, cross = 0, asked_squares = 0, fitted_squares = 0;
  for (int i = 0; i < count; ++i) {
    asked_total += regions[i].asked;
    fitted_total += regions[i].fitted;
    cross += regions[i].fitted * regions[i].asked;
    asked_squares += regions[i].asked * regions[i].asked;
    fitted_squares += regions[i].fitted * regions[i].fitted;
  }
  Extended error = 0, misfit = 0;
  const Extended factor = asked_squares > 0 ? cross / asked_squares : 0;
  for (int i = 0; i < count; ++i) {
    if (asked_total > 0 && fitted_total > 0) {
      error = std::fmax(
          error, std::fabs(regions[i].fitted / fitted_total - regions[i].asked / asked_total));
    }
    const Extended miss = regions[i].fitted - factor * regions[i].asked;
    misfit += miss * miss;
  }
  out.diag_error = static_cast<double>(error);
  out.stress = fitted_squares > 0 ? static_cast<double>(misfit / fitted_squares) : 0;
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

}  // namespace

extern "C" {

int lenscalc_diagram2(double size_a, double size_b, double overlap, lenscalc_diagram* diagram) {
  lenscalc_diagram out{};
  out.set_count = 2;
  out.region_count = 3;
  out.reason = "";
  DiagramResult result;
  try {
    result = SolveDiagram(DiagramSizes{size_a, size_b, overlap, 0});
  } catch (...) {  // memory running out: nothing may cross into C
    out.reason = "the computation could not be carried out";
    if (diagram) *diagram = out;
    return LENSCALC_OUT_OF_RANGE;
  }
  const int status = StatusOf(result.outcome);
  if (status != LENSCALC_OK) {
    out.reason = RefusalReason(result.outcome, size_a, size_b, overlap);
    if (diagram) *diagram = out;
    return status;
  }
  const Diagram& g = result.diagram;
  out.circles[0] = {0, 0, static_cast<double>(g.r1)};
  out.circles[1] = {static_cast<double>(g.d), 0, static_cast<double>(g.r2)};
  // The circles' areas are the sizes, up to the rounding of the radii.
  const Extended whole_a = kPi * g.r1 * g.r1, whole_b = kPi * g.r2 * g.r2;
  const std::array<RegionSizes, 3> regions{{
      {1, size_a - static_cast<Extended>(overlap), whole_a - g.overlap},
      {2, size_b - static_cast<Extended>(overlap), whole_b - g.overlap},
      {3, overlap, g.overlap},
  }};
  for (std::size_t i = 0; i < regions.size(); ++i) {
    out.regions[i] = {regions[i].sets, static_cast<double>(regions[i].asked),
                      static_cast<double>(regions[i].fitted)};
  }
  FillFigures(regions.data(), 3, out);
  if (diagram) *diagram = out;
  return LENSCALC_OK;
}

}  // extern "C"
