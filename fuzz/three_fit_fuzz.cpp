// Three-set diagrams from any seven sizes.
//
// Input: seven sizes, each led by a byte that picks 0, a small whole
// number, any length (fuzz/fuzz_input.h: every scale the extended real
// holds) or, rarely, a negative, infinite or NaN size. Checked:
// - an invalid problem is refused with a reason and FitThreeSets throws
//   std::invalid_argument with it; a valid one never throws;
// - the answer has three circles and seven regions, finite, radii >= 0;
// - the presence rule as diagram/three_fit.h states it: a non-empty region
//   below a tenth of its asked share of the union has a note saying so, and
//   its share is below 1e-11 (a share of 2e-12 still rounds away in the
//   double areas the fit works with).
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include "diagram/three_fit.h"
#include "fuzz/fuzz_input.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "three_fit_fuzz: %s\n", what);
    std::abort();
  }
}

Extended TakeSize(FuzzInput& in) {
  const std::uint8_t pick = in.TakeByte();
  switch (pick % 8) {
    case 0:
    case 1:
      return 0;
    case 2:
    case 3:
      return in.TakeByte();
    case 4:
    case 5:
    case 6:
      return in.TakeLength();
    default:
      break;
  }
  switch (pick / 8 % 8) {
    case 0:
      return -1;
    case 1:
      return std::numeric_limits<Extended>::infinity();
    case 2:
      return std::numeric_limits<Extended>::quiet_NaN();
    default:
      return std::ldexp(static_cast<Extended>(in.TakeBits(2)), -static_cast<int>(in.TakeByte()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  std::array<Extended, 7> sizes{};
  for (Extended& s : sizes) s = TakeSize(in);
  const std::vector<std::string> names = {"A", "B", "C"};
  const char* problem = ThreeSetsProblem(names, sizes);
  if (problem != nullptr) {
    try {
      FitThreeSets(names, sizes);
      Check(false, "an invalid problem was fitted");
    } catch (const std::invalid_argument& e) {
      Check(std::string(e.what()) == problem, "the exception's reason differs");
    }
    return 0;
  }
  const SetDiagram g = FitThreeSets(names, sizes);
  auto show = [&sizes] {
    for (Extended v : sizes) std::fprintf(stderr, "%La ", v);
    std::fprintf(stderr, "\n");
  };
  Check(g.circles.size() == 3 && g.regions.size() == 7, "circles or regions missing");
  for (const SetCircle& c : g.circles)
    Check(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.r) && c.r >= 0,
          "a circle is not finite");
  Extended largest = 0, asked_total = 0, fitted_total = 0;
  for (Extended s : sizes) largest = s > largest ? s : largest;
  for (const RegionFigure& r : g.regions) {
    asked_total += r.asked / largest;
    fitted_total += r.fitted;
  }
  if (!(fitted_total > 0 && std::isfinite(fitted_total))) show();
  Check(fitted_total > 0 && std::isfinite(fitted_total), "the union's area is not finite");
  std::size_t short_regions = 0;
  for (const RegionFigure& r : g.regions) {
    const Extended asked_share = r.asked / largest / asked_total;
    const Extended fitted_share = r.fitted / fitted_total;
    if (!(fitted_share < kLeastShareKept * asked_share)) continue;
    ++short_regions;
    if (asked_share >= 1e-11L) {
      show();
      Check(false, "a non-empty region lost its tenth");
    }
  }
  std::size_t short_notes = 0;
  for (const std::string& note : g.notes)
    if (note.find("less than a tenth of its share") != std::string::npos) ++short_notes;
  if (short_notes != short_regions) show();
  Check(short_notes == short_regions,
        "a region short of its tenth has no note, or a note no region");
  return 0;
}
