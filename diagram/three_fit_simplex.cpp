/*
 * Runs the simplex method on a dense tableau, with one row per constraint, the negated objective
 * in row `rows` and the right-hand sides in column `width`. Each pivot brings one column into the
 * basis in place of another, until no objective entry is below the tolerance. Only then is x
 * written, so a false result leaves it untouched.
 */
#include "diagram/three_fit_simplex.h"

#include <array>
#include <cstddef>

namespace three_fit {

bool SolveLinear(const LinearProgramme& lp, std::array<double, kLpColumns>& x) {
  constexpr std::size_t width = kLpColumns + kLpRows;
  std::array<std::array<double, width + 1>, kLpRows + 1> t{};
  std::array<std::size_t, kLpRows> basis{};
  const std::size_t rows = lp.rows;
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < kLpColumns; ++j) t[i][j] = lp.a[i][j];
    t[i][kLpColumns + i] = 1;
    t[i][width] = lp.b[i];
    basis[i] = kLpColumns + i;
  }
  for (std::size_t j = 0; j < kLpColumns; ++j) t[rows][j] = -lp.c[j];
  for (int pivot = 0; pivot < 200; ++pivot) {
    std::size_t enter = width;
    // The lowest index wins, not the steepest entry; the rule against cycling needs this and the
    // tie-break on `basis` below.
    for (std::size_t j = 0; j < kLpColumns + rows && enter == width; ++j)
      if (t[rows][j] < -1e-15) enter = j;
    if (enter == width) {
      x.fill(0);
      for (std::size_t i = 0; i < rows; ++i)
        if (basis[i] < kLpColumns) x[basis[i]] = t[i][width];
      return true;
    }
    std::size_t leave = rows;
    double ratio = 0;
    for (std::size_t i = 0; i < rows; ++i) {
      if (!(t[i][enter] > 1e-15)) continue;
      const double q = t[i][width] / t[i][enter];
      if (leave == rows || q < ratio || (q == ratio && basis[i] < basis[leave])) {
        leave = i;
        ratio = q;
      }
    }
    if (leave == rows) return false;
    // Copied first, since the division overwrites the pivot entry partway along the row.
    const double scale = t[leave][enter];
    for (double& v : t[leave]) v /= scale;
    for (std::size_t i = 0; i <= rows; ++i) {
      if (i == leave || t[i][enter] == 0) continue;
      const double f = t[i][enter];
      for (std::size_t j = 0; j <= width; ++j) t[i][j] -= f * t[leave][j];
    }
    basis[leave] = enter;
  }
  return false;
}

}  // namespace three_fit
