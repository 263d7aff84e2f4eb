"""Speed of the Python module against what a NumPy user writes instead.

    python3 bench/python_speed.py [--size N] [--rounds R]

Run it with the lenscalc module installed (docs/library.md). It times
  - lenscalc.area over N random lenses against the textbook formula in
    NumPy (two arc cosines less half of Heron's root), which is neither
    correctly rounded nor accurate near tangency;
  - lenscalc.distance over N / 100 problems against a loop of
    scipy.optimize.brentq calls on that NumPy formula, one per element;
and prints the medians of R rounds and their ratios (each figure timed in
turn with its reference within every round).
"""

import argparse
import statistics
import time

import numpy as np

import lenscalc


def plain_area(r1, r2, d):
    c1 = (d * d + r1 * r1 - r2 * r2) / (2 * d * r1)
    c2 = (d * d + r2 * r2 - r1 * r1) / (2 * d * r2)
    heron = (-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2)
    return r1 * r1 * np.arccos(c1) + r2 * r2 * np.arccos(c2) - 0.5 * np.sqrt(heron)


def median_time(call, rounds):
    return median_times([call], rounds)[0]


def median_times(calls, rounds):
    """The median time of each call over `rounds` rounds, the calls taking
    turns within a round, so that a slow spell of a shared machine hits a
    figure and its reference alike."""
    times = [[] for _ in calls]
    for _ in range(rounds):
        for call, spent in zip(calls, times):
            start = time.perf_counter()
            call()
            spent.append(time.perf_counter() - start)
    return [statistics.median(spent) for spent in times]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--size", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    np.seterr(all="ignore")  # the plain formula meets arccos(1 + eps) at the brackets' ends
    rng = np.random.default_rng(1)
    n = args.size
    r1 = rng.uniform(0.5, 2.0, n)
    r2 = rng.uniform(0.5, 2.0, n)
    d = np.abs(r1 - r2) + rng.uniform(0.001, 0.999, n) * (r1 + r2 - np.abs(r1 - r2))

    plain, one, every = median_times([
        lambda: plain_area(r1, r2, d),
        lambda: lenscalc.area(r1, r2, d, threads=1),
        lambda: lenscalc.area(r1, r2, d),
    ], args.rounds)
    print(f"area over {n} elements: NumPy formula {plain * 1e3:.1f} ms; lenscalc on one thread "
          f"{one * 1e3:.1f} ms (ratio {one / plain:.2f}), on {lenscalc._core.cores} "
          f"{every * 1e3:.1f} ms (ratio {every / plain:.2f})")
    plain, two = median_times([
        lambda: plain_area(r1, r2, d),
        lambda: lenscalc.area(r1, r2, d, threads=2),
    ], args.rounds)
    print(f"  on two threads (a 2-core machine): {two * 1e3:.1f} ms (ratio {two / plain:.2f})")
    worst = np.max(np.abs(plain_area(r1, r2, d) - lenscalc.area(r1, r2, d)) /
                   lenscalc.area(r1, r2, d))
    print(f"  the NumPy formula's largest relative error here: {worst:.2e}")

    from scipy.optimize import brentq

    m = max(n // 100, 1)
    a = lenscalc.area(r1[:m], r2[:m], d[:m])

    def brentq_loop():
        out = np.empty(m)
        for i in range(m):
            low, high = abs(r1[i] - r2[i]), r1[i] + r2[i]
            out[i] = brentq(lambda x: plain_area(r1[i], r2[i], x) - a[i], low, high, xtol=1e-15,
                            rtol=4 * np.finfo(float).eps)
        return out

    exact = median_time(lambda: lenscalc.distance(r1[:m], r2[:m], a, threads=1), args.rounds)
    loop = median_time(brentq_loop, max(args.rounds // 3, 1))
    print(f"distance over {m} elements: lenscalc (one thread) {exact * 1e3:.2f} ms, brentq loop "
          f"{loop * 1e3:.1f} ms, {loop / exact:.0f} times faster")


if __name__ == "__main__":
    main()
