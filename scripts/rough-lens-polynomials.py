#!/usr/bin/env python3
"""The coefficients of the double phase's polynomials, as the sources hold
them, with the worst relative error of each as evaluated in doubles:

  geometry/rough_lens.cpp  kMeasure  K / v^(3/2) on [0, 1/2], K = 4a - sin 4a
                           kQuarter  a / v^(1/2) on [0, 1/2]     (sin^2 a = v)
  numeric/cube_root.h      kSeed     m^(1/3) on [1, 2]

Each is the polynomial that interpolates its function at the Chebyshev
points of its interval, turned into powers of the variable at 60 digits.
Usage: scripts/rough-lens-polynomials.py   (needs python3-mpmath)"""
import mpmath as mp

mp.mp.dps = 60


def measure(v):
    if v == 0:
        return mp.mpf(32) / 3
    a = mp.asin(mp.sqrt(v))
    return (4 * a - mp.sin(4 * a)) / v ** mp.mpf(1.5)


def quarter(v):
    if v == 0:
        return mp.mpf(1)
    return mp.asin(mp.sqrt(v)) / mp.sqrt(v)


def interpolant(f, lo, hi, degree):
    """Coefficients in powers of the variable of the interpolant at the
    degree + 1 Chebyshev points of [lo, hi]."""
    n = degree + 1
    lo, hi = mp.mpf(lo), mp.mpf(hi)
    points = [mp.cos(mp.pi * (k + mp.mpf(1) / 2) / n) for k in range(n)]
    values = [f((hi + lo) / 2 + (hi - lo) / 2 * t) for t in points]
    cheb = [2 * sum(values[k] * mp.cos(mp.pi * j * (k + mp.mpf(1) / 2) / n)
                    for k in range(n)) / n for j in range(n)]
    cheb[0] /= 2
    # Chebyshev polynomials in t, then t = (2x - lo - hi) / (hi - lo).
    basis = [[mp.mpf(1)], [mp.mpf(0), mp.mpf(1)]]
    for j in range(2, n):
        shifted = [mp.mpf(0)] + [2 * c for c in basis[j - 1]]
        older = basis[j - 2] + [mp.mpf(0)] * (len(shifted) - len(basis[j - 2]))
        basis.append([shifted[i] - older[i] for i in range(len(shifted))])
    in_t = [mp.mpf(0)] * n
    for j in range(n):
        for i, c in enumerate(basis[j]):
            in_t[i] += cheb[j] * c
    scale, offset = 2 / (hi - lo), -(lo + hi) / (hi - lo)  # t = scale x + offset
    in_x = [mp.mpf(0)] * n
    for i in range(n):
        for k in range(i + 1):
            in_x[k] += in_t[i] * mp.binomial(i, k) * scale ** k * offset ** (i - k)
    return [float(c) for c in in_x]


def worst_error(f, lo, hi, coefficients):
    worst = 0
    for i in range(4001):
        x = lo + (hi - lo) * i / 4000
        value = 0.0
        for c in reversed(coefficients):
            value = value * x + c
        exact = f(mp.mpf(x))
        worst = max(worst, abs((mp.mpf(value) - exact) / exact))
    return worst


for name, f, lo, hi, degree in [("kMeasure", measure, 0, 0.5, 18),
                                 ("kQuarter", quarter, 0, 0.5, 18),
                                 ("kSeed", mp.cbrt, 1, 2, 5)]:
    coefficients = interpolant(f, lo, hi, degree)
    print("%s (degree %d on [%g, %g], worst relative error %.2g in doubles):"
          % (name, degree, lo, hi, worst_error(f, lo, hi, coefficients)))
    print("    " + ", ".join("%.17g" % c for c in coefficients))
