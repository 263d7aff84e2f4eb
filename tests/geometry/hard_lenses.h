// Families of lenses that break the plain formula: thin ones at either
// tangency, extreme radius ratios, tiny and huge scales. Each family draws
// true lenses (both gaps positive) from a seeded generator.
#pragma once

#include <cmath>
#include <random>

#include "geometry/exact_area.h"

struct Lens {
  long double r1, r2, d;
};

class LensSampler {
 public:
  explicit LensSampler(unsigned long long seed) : random_(seed) {}

  // A value in [1, 2) * 2^exponent.
  long double Scaled(int exponent) { return std::ldexp(1 + unit_(random_), exponent); }
  long double Unit() { return unit_(random_); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Radii whose ratio is up to 2^ratio_bits either way, at 2^scale.
  Lens Radii(int ratio_bits, int scale) {
    return {Scaled(scale), Scaled(scale + Between(-ratio_bits, ratio_bits)), 0};
  }

  // A distance anywhere between nested and apart.
  Lens Anywhere(int ratio_bits, int scale) {
    Lens lens = Radii(ratio_bits, scale);
    const long double low = std::fabs(lens.r1 - lens.r2), high = lens.r1 + lens.r2;
    lens.d = low + Unit() * (high - low);
    return lens;
  }

  // A distance a few units in the last place, or a tiny power of the sum,
  // short of touching from outside.
  Lens NearOuterTangency(int ratio_bits, int scale) {
    Lens lens = Radii(ratio_bits, scale);
    const long double sum = lens.r1 + lens.r2;
    lens.d = Unit() < 0.5L ? sum - Between(0, 1 << 20) * Ulp(sum)
                           : sum * (1 - std::ldexp(1.0L, -Between(2, 62)));
    return lens;
  }

  // A distance just past touching from inside.
  Lens NearInnerTangency(int ratio_bits, int scale) {
    Lens lens = Radii(ratio_bits, scale);
    const long double diff = std::fabs(lens.r1 - lens.r2);
    lens.d = Unit() < 0.5L ? diff + Between(0, 1 << 20) * Ulp(diff)
                           : diff + (lens.r1 + lens.r2) * std::ldexp(1.0L, -Between(2, 62));
    return lens;
  }

  static bool IsLens(const Lens& lens) {
    const LensGaps gaps = ExactGaps(lens.r1, lens.r2, lens.d);
    return gaps.outer > 0 && gaps.inner > 0;
  }

 private:
  static long double Ulp(long double x) { return std::nextafter(x, INFINITY) - x; }

  std::mt19937_64 random_;
  std::uniform_real_distribution<long double> unit_{0.0L, 1.0L};
};
