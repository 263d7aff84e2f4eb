// The exact solvers' (geometry/exact_solve.cpp) one solve path, for the
// distance and for a radius alike: where the area lies against the whole
// circle (the smaller one, or the known one), the side of it a solve takes,
// and that side's transformed equations in both phases
// (geometry/exact_phases.h). Each solver gives its unknown: the bracket, its
// lens in either phase, its exact step and its starts.
//
//   CirclePlacement(1, 1).AtMostHalf()   -> true: 1 <= pi / 2, the lens side
//   CirclePlacement(1, 2).AtMostHalf()   -> false: the missing side, pi - 2 missing
//   Residual<true>(2, 3, 0x1p-60L)      -> 1 + 2^-60 (A - target, for a radius)
#pragma once

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "geometry/exact_area.h"
#include "geometry/exact_iteration.h"
#include "geometry/exact_phases.h"
#include "geometry/fast_area.h"
#include "numeric/arith_fault.h"
#include "numeric/extended.h"
#include "numeric/extended_bits.h"

namespace exact_sides {

using exact_iteration::CubeRoot;
using exact_iteration::TwoThirdsProbe;
using exact_phases::MakeRoughProbe;
using exact_phases::Path;
using exact_phases::RoughUnits;
using exact_phases::TwoThirdsCurvature;

// The whole circle of radius r, pi r^2, as the lens gives it for nested
// circles (the bound "the whole smaller circle" of the answers and the
// messages); past the extended range it counts as infinite, as the
// solvers' lens evaluations count an area past it. The pair of extended reals that forms it holds r
// within 2^+-kLengthReach (numeric/extended_bits.h), where the plain product lies within 4 units in
// the last place.
inline bool InPairCircleReach(Extended r) noexcept {
  return r >= kLengthFloor && r < kLengthCeiling;
}

inline LensSlopes WholeCircle(Extended r) {
  try {
    return ExactCircleArea(r);
  } catch (const ArithFault&) {
    LensSlopes lens;
    lens.area = std::numeric_limits<Extended>::infinity();
    return lens;
  }
}

// Where an area lies against the whole circle of radius r and half of it.
// The product of pairs costs more than a step of the double phase, so most
// areas are placed by the plain product pi r^2, within 4 units in the last
// place of the bound where the pair holds it, and the bound is formed only
// for an area that may reach it, for one near half of it, and where the
// extended phase asks for it.
class CirclePlacement {
 public:
  CirclePlacement(Extended r, Extended area) noexcept : r_(r), area_(area) {
    if (InPairCircleReach(r)) {
      const Extended plain = kPi * r * r;
      below_ = area < plain * (1 - kMargin);
      below_half_ = area < plain * (0.5L - kMargin);
      above_half_ = area > plain * (0.5L + kMargin);
    }
  }
  // Whether the area lies below the bound (then it neither reaches nor
  // exceeds it; otherwise Whole decides).
  bool Below() const noexcept { return below_; }
  // Whether the area is at most half the bound.
  bool AtMostHalf() { return below_half_ || (!above_half_ && area_ <= Whole().area / 2); }
  const LensSlopes& Whole() {
    if (!whole_) whole_ = WholeCircle(r_);
    return *whole_;
  }

 private:
  static constexpr Extended kMargin = 0x1p-56L;
  Extended r_, area_;
  bool below_ = false, below_half_ = false, above_half_ = false;
  std::optional<LensSlopes> whole_;
};

// The side of the whole circle (the smaller one for the distance, the known
// one for a radius) a solve takes. Near a tangency the area grows like the
// gap to the power 3/2, so the solvers solve for a power 2/3, nearly linear
// in the unknown: up to half the circle for the lens's own area,
// A^(2/3) = area^(2/3), linear in the gap of the tangency from outside;
// above half for the part of the circle the lens misses,
// (full - A)^(2/3) = (full - area)^(2/3), linear in the gap of the tangency
// from inside. The double phase takes the whole circle as its rough lens has
// it, so that the area it misses and the one asked for are measured alike.
enum class Side { kLens, kMissing };

// The double phase's lens at one trial value of the unknown, in scaled
// units: its area, the slope m of the untransformed equation (the chord for
// the distance, the arc for a radius) and m's own slope.
struct RoughAlong {
  double area, slope, slope_change;
};

// The extended phase's lens at one trial value: the area to the last bits
// and the slope of the untransformed equation.
struct LensAlong {
  Extended area, area_low, slope;
};

// The untransformed equation's residual, which increases in the unknown:
// A - target where the area grows along the unknown (a radius), target - A
// where it falls (the distance), from A = area + area_low.
template <bool kAreaGrows>
Extended Residual(Extended target, Extended area, Extended area_low) noexcept {
  if constexpr (kAreaGrows) {
    return (area - target) + area_low;
  } else {
    return (target - area) - area_low;
  }
}

// The exact step from the exact area's fast path: the residual enclosed
// from its enclosure of the area (the residual is exact where A lies within
// a factor 1.5 of the target, so the probe's value is it rounded once),
// with the slope `slope`. Nothing where the fast path does not answer.
template <bool kAreaGrows>
std::optional<Extended> EnclosedStep(const std::optional<AreaEnclosure>& lens, Extended target,
                                     Extended slope, Extended x, Extended lo,
                                     Extended hi) noexcept {
  if (!lens || !(lens->rounded >= 0.75L * target && lens->rounded <= 1.5L * target)) {
    return std::nullopt;
  }
  const Extended middle = Residual<kAreaGrows>(target, lens->rounded, lens->rest);  // within 2^-64
  const Extended reach = 2 * lens->bound + std::fabs(middle) * 0x1p-62L;
  return exact_phases::CertifiedStep(middle - reach, middle + reach, slope, x, lo, hi);
}

// What both solvers know of their unknown: the area asked for, the bracket
// (lo, hi) that holds the root, the double phase's units, and the area and
// the whole circle's radius in them.
struct Unknown {
  Extended area, lo, hi;
  RoughUnits units;
  double area_s, circle_s;
};

// One solve on one side of the whole circle (`circle`), for either unknown:
// the transformed equations of both phases and the start, given to the
// phases (geometry/exact_phases.h).
template <Side kSide, class Along>
Extended SolveOnSide(const Along& unknown, CirclePlacement& circle, int& evaluations) {
  constexpr bool kLensSide = kSide == Side::kLens;
  constexpr bool kAreaGrows = Along::kAreaGrows;
  // Whether the cube root's argument, A or full - A, grows along the unknown.
  constexpr bool kRootGrows = kLensSide == kAreaGrows;
  const Extended area = unknown.area;
  const double area_s = unknown.area_s;
  const double full_s = kLensSide ? 0 : std::numbers::pi * unknown.circle_s * unknown.circle_s;
  const double target_s = kLensSide ? area_s : full_s - area_s;
  const double root_s = CubeRoot(target_s);
  const auto rough_equation = [&](double x) {
    const RoughAlong lens = unknown.RoughAt(x);
    const double cube = CubeRoot(kLensSide ? lens.area : full_s - lens.area);
    const double residual = kAreaGrows ? lens.area - area_s : area_s - lens.area;
    return MakeRoughProbe(TwoThirdsProbe(residual, cube, root_s, lens.slope),
                          TwoThirdsCurvature(cube, lens.slope, lens.slope_change, kRootGrows),
                          lens.slope);
  };
  // The missing area to the last bits, for the extended phase.
  const auto missing = [&] { return (circle.Whole().area - area) + circle.Whole().area_low; };
  // The extended phase's equation, made only where that phase runs.
  const auto equation = [&] {
    if constexpr (kLensSide) {
      const Extended target_root = CubeRoot(area);
      return [&, target_root](Extended x, bool exact) {
        const LensAlong lens = unknown.At(x, exact);
        const Extended residual = Residual<kAreaGrows>(area, lens.area, lens.area_low);
        return TwoThirdsProbe(residual, CubeRoot(lens.area), target_root, lens.slope);
      };
    } else {
      const LensSlopes whole = circle.Whole();
      const Extended missing_root = CubeRoot(missing());
      return [&, whole, missing_root](Extended x, bool exact) {
        const LensAlong lens = unknown.At(x, exact);
        const Extended gone = (whole.area - lens.area) + (whole.area_low - lens.area_low);
        const Extended residual = Residual<kAreaGrows>(area, lens.area, lens.area_low);
        return TwoThirdsProbe(residual, CubeRoot(gone), missing_root, lens.slope);
      };
    }
  };
  const auto certified_step = [&](Extended x, Extended lo, Extended hi) {
    return unknown.CertifiedStep(x, lo, hi);
  };
  const auto exact_probe = [&](Extended x) { return unknown.ExactProbe(x); };
  const auto start = [&] { return unknown.template Start<kSide>(kLensSide ? area : missing()); };
  const Path path{unknown.units, unknown.lo, unknown.hi, target_s,
                  unknown.template RoughStart<kSide>(target_s)};
  return exact_phases::Solve(path, rough_equation, certified_step, exact_probe, equation, start,
                             evaluations);
}

// The root for an unknown (which has the members of Unknown and those
// SolveOnSide asks for), on the side the area takes; `evaluations` counts
// the area evaluations spent.
template <class Along>
Extended SolveAlong(const Along& unknown, CirclePlacement& circle, int& evaluations) {
  return circle.AtMostHalf() ? SolveOnSide<Side::kLens>(unknown, circle, evaluations)
                             : SolveOnSide<Side::kMissing>(unknown, circle, evaluations);
}

}  // namespace exact_sides
