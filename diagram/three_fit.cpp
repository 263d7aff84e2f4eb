#include "diagram/three_fit.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "diagram/diagram_solve.h"
#include "diagram/three_fit_choose.h"
#include "diagram/three_fit_judge.h"
#include "diagram/three_fit_problem.h"
#include "diagram/three_regions.h"
#include "geometry/exact_area.h"

namespace {

using three_fit::Better;
using three_fit::Candidate;
using three_fit::FitThree;
using three_fit::kRegions;
using three_fit::PairRule;
using three_fit::PairShares;
using three_fit::Problem;
using three_fit::ProblemOf;
using three_fit::RulesOf;
using three_fit::SetShares;
using three_fit::Tie;

const char* kRegionWords[kRegions] = {
    "only in {0}",         "only in {1}",         "in {0} and {1} only", "only in {2}",
    "in {0} and {2} only", "in {1} and {2} only", "in {0}, {1} and {2}"};

std::string RegionName(const std::vector<std::string>& names, int m) {
  std::string out;
  for (const char* c = kRegionWords[m]; *c != 0; ++c) {
    if (*c == '{' && c[1] >= '0' && c[1] <= '2' && c[2] == '}') {
      out += names[static_cast<std::size_t>(c[1] - '0')];
      c += 2;
    } else {
      out += *c;
    }
  }
  return out;
}

std::string Percent(Extended share) {
  char text[48];
  std::snprintf(text, sizeof text, "%.3g %%", static_cast<double>(share * 100));
  return text;
}

// Makes the pair rules hold in extended precision too: a pair that must
// share nothing moved apart, and a set that must lie inside another moved
// in, by the last bits the double layout leaves.
void Enforce(const Problem& p, std::array<SetCircle, 3>& c) {
  for (const PairRule& rule : p.rules) {
    SetCircle& a = c[static_cast<std::size_t>(rule.i)];
    SetCircle& b = c[static_cast<std::size_t>(rule.j)];
    if (rule.tie == Tie::kEqual) {
      b = a;
      continue;
    }
    for (int attempt = 0; attempt < 24; ++attempt) {
      const Extended dx = b.x - a.x, dy = b.y - a.y;
      const Extended d = std::sqrt(dx * dx + dy * dy);
      const LensGaps gaps = ExactGaps(a.r, b.r, d);
      if (rule.tie == Tie::kApart && gaps.outer <= 0) break;
      if (rule.tie == Tie::kInside && (gaps.inner <= 0 || a.r == 0)) break;
      const Extended nudge = std::ldexp(Extended(1), -60 + attempt);
      // The later circle moves, so circle 0 stays at the origin.
      if (rule.tie == Tie::kApart) {
        const Extended ux = d > 0 ? dx / d : 1, uy = d > 0 ? dy / d : 0;
        const Extended gap = (a.r + b.r) * nudge;
        b.x += ux * gap;
        b.y += uy * gap;
      } else if (rule.i < rule.j) {
        b.x = a.x + dx * (1 - nudge);
        b.y = a.y + dy * (1 - nudge);
      } else {
        a.x = b.x - dx * (1 - nudge);
        a.y = b.y - dy * (1 - nudge);
      }
    }
  }
}

// The pair rules a layout keeps in doubles, which the extended layout is
// then made to keep to the last bit.
std::vector<PairRule> RulesHeld(const std::vector<PairRule>& rules, const three_fit::Layout& c) {
  std::vector<PairRule> held;
  for (const PairRule& rule : rules) {
    const RoughCircle& a = c[static_cast<std::size_t>(rule.i)];
    const RoughCircle& b = c[static_cast<std::size_t>(rule.j)];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const bool holds = rule.tie == Tie::kApart    ? d >= a.r + b.r
                       : rule.tie == Tie::kInside ? d <= b.r - a.r
                                                  : d == 0 && a.r == b.r;
    if (holds) held.push_back(rule);
  }
  return held;
}

std::string Figure(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2g", v);
  return text;
}

// How much lower the diagError of a fit that gives empty regions area must
// be to win over one that keeps them empty.
constexpr double kLooseGain = 0.999;

// The least share of the union an empty region's area must have for a note.
constexpr Extended kSliverShare = 1e-15L;

}  // namespace

const char* ThreeSetsProblem(const std::vector<std::string>& names,
                             const std::array<Extended, 7>& disjoint) noexcept {
  if (names.size() != 3) return "a three-set diagram needs three names";
  bool any = false;
  for (Extended s : disjoint) {
    if (!std::isfinite(s)) return "the sizes must be finite numbers";
    if (s < 0) return "the sizes must not be negative";
    if (s > 0) any = true;
  }
  if (!any) return "at least one size must be above 0";
  Extended total = 0;
  for (Extended s : disjoint) total += s;
  // Half the range, so that the fitted areas, whose sum is the union's,
  // stay finite through their last rounding.
  if (!(total <= std::numeric_limits<Extended>::max() / 2))
    return "the sizes' sum must lie within half the range of the extended real";
  return nullptr;
}

SetDiagram FitThreeSets(std::vector<std::string> names, const std::array<Extended, 7>& disjoint) {
  if (const char* reason = ThreeSetsProblem(names, disjoint)) throw std::invalid_argument(reason);
  std::array<Extended, kRegions> share{};
  Problem p = ProblemOf(disjoint, share);
  const std::array<Extended, 3> set = SetShares(share);
  const std::array<Extended, 3> pair = PairShares(share);
  p.rules = RulesOf(share);
  std::vector<int> present;
  for (int i = 0; i < 3; ++i) {
    p.set[static_cast<std::size_t>(i)] = static_cast<double>(set[static_cast<std::size_t>(i)]);
    if (set[static_cast<std::size_t>(i)] > 0) present.push_back(i);
    if (p.set[static_cast<std::size_t>(i)] > p.set[static_cast<std::size_t>(p.fixed)]) p.fixed = i;
  }

  // The layout in shares (the union's area about 1), in extended.
  std::array<SetCircle, 3> circles{};
  // The diagError of the fit that keeps the empty regions empty, where a
  // fit that does not is the answer.
  double kept_empty_error = -1;
  auto radius = [](Extended s) { return std::sqrt(s / kPi); };
  if (present.size() == 3) {
    Candidate fit = FitThree(p, set, pair);
    // The pair rules may ask for more than circles can give (two sets inside
    // a third that cannot hold them both apart): then the fit without them,
    // where that keeps every region.
    if (!fit.kept && !p.rules.empty()) {
      Problem free = p;
      free.rules.clear();
      const Candidate other = FitThree(free, set, pair);
      if (Better(other, fit)) {
        fit = other;
        p.rules.clear();
      }
    }
    // Keeping the empty regions empty may cost the other regions dearly:
    // where a fit free of that preference and of the pair rules has a
    // lower diagError, it is the answer, and the notes say what keeping
    // them empty would cost.
    bool any_empty = false;
    for (Extended s : share) any_empty = any_empty || s == 0;
    if (any_empty && fit.diag_error > 1e-13) {
      Problem loose = p;
      loose.rules.clear();
      loose.keep_empty = false;
      const Candidate other = FitThree(loose, set, pair);
      if (other.kept && other.diag_error < kLooseGain * fit.diag_error) {
        kept_empty_error = fit.diag_error;
        fit = other;
        p.rules = RulesHeld(p.rules, fit.layout);
      }
    }
    for (std::size_t i = 0; i < 3; ++i)
      circles[i] = {fit.layout[i].x, fit.layout[i].y, fit.layout[i].r};
  } else if (present.size() == 2) {
    const auto a = static_cast<std::size_t>(present[0]), b = static_cast<std::size_t>(present[1]);
    const int q = present[0] == 0 ? present[1] - 1 : 2;  // (0,1)->0, (0,2)->1, (1,2)->2
    const DiagramResult two = SolveDiagram({set[a], set[b], pair[static_cast<std::size_t>(q)], 0});
    circles[a] = {0, 0, two.diagram.r1};
    circles[b] = {two.diagram.d, 0, two.diagram.r2};
  } else {
    const auto a = static_cast<std::size_t>(present[0]);
    circles[a] = {0, 0, radius(set[a])};
  }
  // Sets of size 0: radius 0, just right of the others.
  Extended right = 0, largest_r = 0;
  for (int i : present) {
    const SetCircle& c = circles[static_cast<std::size_t>(i)];
    right = c.x + c.r > right ? c.x + c.r : right;
    largest_r = c.r > largest_r ? c.r : largest_r;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (set[i] == 0) circles[i] = {right + largest_r / 4, 0, 0};
  }
  Enforce(p, circles);

  const std::array<Extended, kRegions> area = ThreeRegionAreas(circles);
  Extended union_area = 0;
  for (Extended a : area) union_area += a;

  SetDiagram g;
  g.names = std::move(names);
  // To the input's units: lengths by sqrt(scale), areas by scale, where the
  // union's area becomes the sum of the sizes.
  Extended largest = 0, unit_total = 0;
  for (Extended s : disjoint) largest = s > largest ? s : largest;
  for (Extended s : disjoint) unit_total += s / largest;
  const Extended area_scale = unit_total / union_area;
  const Extended length_scale = std::sqrt(area_scale) * std::sqrt(largest);
  for (const SetCircle& c : circles)
    g.circles.push_back({c.x * length_scale, c.y * length_scale, c.r * length_scale});

  Extended cross = 0, asked_squares = 0, fitted_squares = 0;
  for (int m = 0; m < kRegions; ++m) {
    const auto s = static_cast<std::size_t>(m);
    const Extended fitted_share = area[s] / union_area;
    const Extended error = std::fabs(fitted_share - share[s]);
    if (error > g.diag_error) g.diag_error = error;
    cross += fitted_share * share[s];
    asked_squares += share[s] * share[s];
    fitted_squares += fitted_share * fitted_share;
    g.regions.push_back(
        {static_cast<unsigned>(m + 1), disjoint[s], area[s] * area_scale * largest});
    // Below kSliverShare the area is the last bits of circles that touch.
    if (share[s] == 0 && fitted_share > kSliverShare) {
      const std::string has = "The region " + RegionName(g.names, m) +
                              " is empty in the data but has " + Percent(fitted_share) +
                              " of the diagram: ";
      g.notes.push_back(kept_empty_error >= 0
                            ? has + "keeping the empty regions empty would raise diagError to " +
                                  Figure(kept_empty_error) + "."
                            : has +
                                  "the fit found no layout of three circles that keeps it empty.");
    }
    if (share[s] > 0 && fitted_share < kLeastShareKept * share[s]) {
      g.notes.push_back("The region " + RegionName(g.names, m) + " has " + Percent(fitted_share) +
                        " of the diagram against " + Percent(share[s]) +
                        " asked: less than a tenth of its share.");
    }
  }
  const Extended b = cross / asked_squares;
  Extended residual = 0;
  for (std::size_t s = 0; s < kRegions; ++s) {
    const Extended e = area[s] / union_area - b * share[s];
    residual += e * e;
  }
  g.stress = fitted_squares > 0 ? residual / fitted_squares : 0;
  return g;
}
