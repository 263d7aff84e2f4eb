#include "geometry/rough_lens.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// A circular segment from its depth over the diameter, v = sin^2 a (2a the
// half-angle it spans at the centre), for v in [0, 1/2]: its measure
// K = 4a - sin 4a = v^(3/2) S(v), and the quarter angle a = v^(1/2) T(v).
// S and T are the polynomials of degree 18 that interpolate K / v^(3/2)
// and asin(sqrt v) / sqrt v at the 19 Chebyshev points of [0, 1/2]
// (scripts/rough-lens-polynomials.py); each is within 1e-17 of its function
// there, and within 2e-16 as evaluated in doubles. Their first terms are
// those of the series, 32/3 - 16/5 v - 4/7 v^2 ... and 1 + v/6 + 3/40 v^2 ...
// A segment deeper than half the diameter is the whole circle less the
// rest: K(v) = 2 pi - K(1 - v), a(v) = pi/2 - a(1 - v), from the rest of the
// diameter vbar, formed on its own so that neither loses digits to 1 - x.
constexpr std::array<double, 19> kMeasure = {
    10.666666666666666,    -3.19999999999999,      -0.57142857143102443,  -0.2222222219900431,
    -0.11363637521270481,  -0.067307341351362862,  -0.043757041999654071, -0.030232126152928272,
    -0.023053623067583094, -0.0090454897202296887, -0.056070535928018084, 0.17674942218159226,
    -0.62527754542749592,  1.5342433999487375,     -2.8758508832191696,   3.8673659713038995,
    -3.5944954477069015,   2.0582242415182788,     -0.56528209987691336,
};
constexpr std::array<double, 19> kQuarter = {
    1,
    0.16666666666664987,
    0.075000000004018158,
    0.044642856762615001,
    0.030381963396751827,
    0.022371584779320355,
    0.017364281439103527,
    0.01380344589589198,
    0.013191002571753903,
    -0.002601537848299688,
    0.078716113570021271,
    -0.29687054306898242,
    1.0082016650534187,
    -2.4908808126226116,
    4.6420689099888435,
    -6.2292998753979854,
    5.7579408313146985,
    -3.2789331567398121,
    0.88929043676386876,
};

// The polynomial by Estrin's scheme: pairs of terms, then pairs of pairs
// with the square of the power, and so on, so that its steps run side by
// side instead of one after another.
double Polynomial(const std::array<double, 19>& c, double x) noexcept {
  const double x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8;
  const double p0 = c[0] + c[1] * x, p1 = c[2] + c[3] * x, p2 = c[4] + c[5] * x,
               p3 = c[6] + c[7] * x, p4 = c[8] + c[9] * x, p5 = c[10] + c[11] * x,
               p6 = c[12] + c[13] * x, p7 = c[14] + c[15] * x, p8 = c[16] + c[17] * x;
  const double q0 = p0 + p1 * x2, q1 = p2 + p3 * x2, q2 = p4 + p5 * x2, q3 = p6 + p7 * x2,
               q4 = p8 + c[18] * x2;
  const double s0 = q0 + q1 * x4, s1 = q2 + q3 * x4;
  return (s0 + s1 * x8) + q4 * x16;
}

double SegmentMeasure(double v, double vbar) noexcept {
  if (v <= 0.5) return v * std::sqrt(v) * Polynomial(kMeasure, v);
  return 2 * std::numbers::pi - vbar * std::sqrt(vbar) * Polynomial(kMeasure, vbar);
}

double QuarterAngle(double v, double vbar) noexcept {
  if (v <= 0.5) return std::sqrt(v) * Polynomial(kQuarter, v);
  return std::numbers::pi / 2 - std::sqrt(vbar) * Polynomial(kQuarter, vbar);
}

enum class Arcs { kNone, kSecond, kBoth };

// Circle i's depth over its diameter, v = (r1 + r2 - d) e / (4 d ri), and
// the rest, vbar = f (d + r1 + r2) / (4 d ri), where e and f are the inner
// gap and d + |r1 - r2| (e = d + rj - ri, f = d + ri - rj); the centre
// lies ri cos 2a = ri (vbar - v) from the chord.
struct Side {
  double v, vbar, offset;
};
Side SideOf(double ri, double rj, double d, double outer, double inner, double wide,
            double far) noexcept {
  const double e = ri >= rj ? inner : wide, f = ri >= rj ? wide : inner;
  const double reciprocal = 1 / (4 * d * ri);
  const double v = outer * e * reciprocal, vbar = f * far * reciprocal;
  return Side{v, vbar, ri * (vbar - v)};
}

// The rough lens: the depths from the gaps formed in double, the segments
// from the polynomials; the arcs only as asked.
RoughLensSlopes ComputeRoughLens(double r1, double r2, double d, Arcs arcs) noexcept {
  RoughLensSlopes result;
  const double sum = r1 + r2, diff = std::fabs(r1 - r2);
  const double outer = sum - d, inner = d - diff;
  if (r1 <= 0 || r2 <= 0 || outer <= 0) return result;
  if (inner <= 0) {
    const double smaller = r2 < r1 ? r2 : r1;
    result.area = std::numbers::pi * smaller * smaller;
    (r2 < r1 ? result.arc2 : result.arc1) = 2 * std::numbers::pi * smaller;
    return result;
  }
  const double wide = d + diff, far = d + sum;
  const Side side1 = SideOf(r1, r2, d, outer, inner, wide, far);
  const Side side2 = SideOf(r2, r1, d, outer, inner, wide, far);
  result.area = (r1 * r1 * SegmentMeasure(side1.v, side1.vbar) +
                 r2 * r2 * SegmentMeasure(side2.v, side2.vbar)) /
                2;
  // Kahan's ordering of Heron's formula: two gaps and two sums.
  result.chord = std::sqrt(outer * inner * wide * far) / d;
  result.chord_slope = -4 * side1.offset * side2.offset / (d * result.chord);
  if (arcs == Arcs::kBoth) result.arc1 = 4 * r1 * QuarterAngle(side1.v, side1.vbar);
  if (arcs != Arcs::kNone) result.arc2 = 4 * r2 * QuarterAngle(side2.v, side2.vbar);
  return result;
}

}  // namespace

RoughLensSlopes RoughLens(double r1, double r2, double d) noexcept {
  return ComputeRoughLens(r1, r2, d, Arcs::kBoth);
}

RoughLensSlopes RoughLensWithChord(double r1, double r2, double d) noexcept {
  return ComputeRoughLens(r1, r2, d, Arcs::kNone);
}

RoughLensSlopes RoughLensWithArc2(double r1, double r2, double d) noexcept {
  return ComputeRoughLens(r1, r2, d, Arcs::kSecond);
}

double RoughArc2(double r1, double r2, double d) noexcept {
  const double sum = r1 + r2, diff = std::fabs(r1 - r2);
  const double outer = sum - d, inner = d - diff;
  if (r1 <= 0 || r2 <= 0 || outer <= 0) return 0;
  if (inner <= 0) return r2 < r1 ? 2 * std::numbers::pi * r2 : 0;
  const Side side2 = SideOf(r2, r1, d, outer, inner, d + diff, d + sum);
  return 4 * r2 * QuarterAngle(side2.v, side2.vbar);
}
