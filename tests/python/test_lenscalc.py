"""The Python module as installed: answers, broadcasting, errors, diagrams,
the plot, and threads sharing one array (the GIL released)."""

import threading
from fractions import Fraction

import numpy as np
import pytest

import lenscalc


def test_scalars_are_the_c_apis_correctly_rounded_answers():
    assert lenscalc.area(2, 1, 2.5) == 0.52241930206310738
    assert lenscalc.distance(1, 1, np.pi / 2) == 0.80794550659903441
    assert lenscalc.radius(1, 1, np.pi / 2) == 1.1587284730181215
    assert isinstance(lenscalc.area(2, 1, 2.5), np.float64)


def test_broadcasts_like_numpy():
    r1 = np.array([[1.0], [2.0]])  # (2, 1)
    r2 = np.array([0.5, 1.0, 1.5])  # (3,)
    out = lenscalc.area(r1, r2, 1.2)
    assert out.shape == (2, 3) and out.dtype == np.float64
    for i in range(2):
        for j in range(3):
            assert out[i, j] == lenscalc.area(r1[i, 0], r2[j], 1.2)
    # Strided and non-float inputs are read as they are.
    wide = np.arange(1, 21, dtype=np.int64)[::4]
    assert np.array_equal(lenscalc.area(wide, 2, 1), [lenscalc.area(float(w), 2, 1) for w in wide])
    with pytest.raises(ValueError):
        lenscalc.area([1, 2], [1, 2, 3], 1)


def test_round_trip_through_distance_and_area():
    rng = np.random.default_rng(5)
    r1 = rng.uniform(0.5, 2, 1000)
    r2 = rng.uniform(0.5, 2, 1000)
    share = rng.uniform(0.01, 0.99, 1000)
    a = np.pi * np.minimum(r1, r2) ** 2 * share
    d = lenscalc.distance(r1, r2, a)
    np.testing.assert_allclose(lenscalc.area(r1, r2, d), a, rtol=1e-13)


def test_impossible_problems_raise_or_give_nan():
    with pytest.raises(ValueError, match="the area exceeds the smaller circle"):
        lenscalc.distance(2, 1, [1, 4])
    with pytest.raises(ValueError, match="radii must be positive"):
        lenscalc.area(0, 1, 1)
    out = lenscalc.distance(2, 1, [1, 4, -1], errors="nan")
    assert np.isfinite(out[0]) and np.isnan(out[1]) and np.isnan(out[2])
    with pytest.raises(ValueError, match="errors must be"):
        lenscalc.area(1, 1, 1, errors="ignore")


def test_a_large_array_split_among_threads_reports_its_first_refusal():
    a = np.full(200_001, 1.0)
    a[150_000], a[60_000] = 5.0, 4.0  # in different threads' parts
    with pytest.raises(ValueError, match=r"distance\(2.0, 1.0, 4.0\)"):
        lenscalc.distance(2, 1, a)
    spread = lenscalc.distance(2, 1, a, errors="nan")
    alone = lenscalc.distance(2, 1, a, errors="nan", threads=1)
    assert np.array_equal(spread, alone, equal_nan=True)
    assert np.isnan(spread[[60_000, 150_000]]).all() and np.isfinite(np.delete(spread, [60_000, 150_000])).all()


def test_area_arrays_give_each_element_its_scalar_answer():
    # Arrays of areas go two lenses at a time: an odd length, thin, nested
    # and apart lenses and refused elements among ordinary ones, next to
    # each other and at either end, contiguous and strided.
    rng = np.random.default_rng(24)
    r1 = rng.uniform(0.5, 2, 1001)
    r2 = rng.uniform(0.5, 2, 1001)
    d = np.abs(r1 - r2) + rng.uniform(0, 1, 1001) * (r1 + r2 - np.abs(r1 - r2))
    d[3] = np.nextafter(r1[3] + r2[3], 0)  # thin
    d[4] = 0  # nested
    d[10] = r1[10] + r2[10] + 1  # apart
    r1[[0, 7, 8, 1000]] = [-1, 0, np.nan, np.inf]  # refused
    out = lenscalc.area(r1, r2, d, errors="nan")
    scalar = [lenscalc.area(a, b, c, errors="nan") for a, b, c in zip(r1, r2, d)]
    assert np.array_equal(out, scalar, equal_nan=True)
    assert np.isnan(out[[0, 7, 8, 1000]]).all() and np.isfinite(out[1:7]).all()
    assert np.array_equal(lenscalc.area(r1[1::2], r2[1::2], d[1::2], errors="nan"), out[1::2],
                          equal_nan=True)
    with pytest.raises(ValueError, match=r"area\(0.0, "):
        lenscalc.area(r1[1:], r2[1:], d[1:])


def test_ranges_give_the_touching_member():
    assert lenscalc.distance(2, 1, 0) == 3
    assert lenscalc.radius(1, 3, 0) == 2


def test_near_tangency_beats_the_plain_formula():
    # 1e-9 short of touching: the plain formula cancels; the answer agrees with
    # the thin lens's leading term to its own accuracy.
    r1, r2 = 1.0, 3.0
    d = 4 - 1e-9
    gap = Fraction(4) - Fraction(d)
    lead = 4 * np.sqrt(2) / 3 * float(gap) ** 1.5 * np.sqrt(r1 * r2 / (r1 + r2))
    assert abs(lenscalc.area(r1, r2, d) / lead - 1) < 1e-8


def test_two_set_diagram():
    g = lenscalc.diagram({"A": 120, "B": 80, "A&B": 30})
    assert g.names == ["A", "B"]
    (xa, ya, ra), (xb, yb, rb) = g.circles
    assert (xa, ya, yb) == (0, 0, 0)
    assert np.pi * ra**2 == pytest.approx(120, rel=1e-14)
    assert np.pi * rb**2 == pytest.approx(80, rel=1e-14)
    assert lenscalc.area(ra, rb, xb) == pytest.approx(30, rel=1e-14)
    assert [(r.sets, r.asked) for r in g.regions] == [(("A",), 90), (("B",), 50), (("A", "B"), 30)]
    assert g.diag_error < 1e-12
    with pytest.raises(ValueError, match="exceeds the smaller size"):
        lenscalc.diagram({"A": 120, "B": 80, "A&B": 81})
    with pytest.raises(ValueError, match="other than"):
        lenscalc.diagram({"A": 120, "B": 80, "A&D": 1})


def test_three_set_diagram_from_whole_sets_and_from_regions():
    whole = {"A": 110, "B": 60, "C": 50, "A&B": 15, "A&C": 10, "B&C": 15, "A&B&C": 5}
    g = lenscalc.diagram(whole)
    assert g.names == ["A", "B", "C"] and len(g.circles) == 3
    asked = {r.sets: r.asked for r in g.regions}
    assert asked == {("A",): 90, ("B",): 35, ("A", "B"): 10, ("C",): 30, ("A", "C"): 5,
                     ("B", "C"): 10, ("A", "B", "C"): 5}
    assert sum(r.fitted for r in g.regions) == pytest.approx(185, rel=1e-12)
    assert all(r.fitted > 0 for r in g.regions)
    assert 0 < g.diag_error < 0.05
    regions = {"A": 90, "B": 35, "A&B": 10, "C": 30, "C&A": 5, "B&C": 10, "A&B&C": 5}
    same = lenscalc.diagram(regions, disjoint=True)
    assert same.circles == g.circles
    with pytest.raises(ValueError, match="'B&C' alone negative"):
        lenscalc.diagram({"A": 10, "B": 10, "C": 1, "A&B": 5, "A&B&C": 6})
    with pytest.raises(ValueError, match="must not be negative"):
        lenscalc.diagram({"A": 1, "B": 1, "C": -1}, disjoint=True)


def test_plot_draws_circles_names_and_sizes():
    matplotlib = pytest.importorskip("matplotlib")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    g = lenscalc.diagram({"Cats": 120, "Dogs": 80, "Cats&Dogs": 30})
    fig, ax = plt.subplots()
    assert lenscalc.plot(g, ax=ax) is ax
    assert len(ax.patches) == 2
    radii = sorted(p.get_radius() for p in ax.patches)
    assert radii == pytest.approx(sorted(c[2] for c in g.circles))
    texts = [t.get_text() for t in ax.texts]
    assert {"Cats", "Dogs", "90", "50", "30"} <= set(texts)
    fig.canvas.draw()
    plt.close(fig)

    three = lenscalc.diagram({"A": 90, "B": 35, "A&B": 10, "C": 30, "A&C": 5, "B&C": 10,
                              "A&B&C": 5}, disjoint=True)
    ax = lenscalc.plot(three)
    assert len(ax.patches) == 3
    assert sorted(t.get_text() for t in ax.texts) == sorted(
        ["A", "B", "C", "90", "35", "10", "30", "5", "10", "5"])
    # Each size sits inside its own region.
    for region in three.regions:
        label = next(t for t in ax.texts if t.get_text() == f"{region.asked:.4g}"
                     and _inside(three, t.get_position()) == set(region.sets))
        assert label is not None
    plt.close(ax.figure)


def _inside(diagram, point):
    x, y = point
    return {n for n, (cx, cy, r) in zip(diagram.names, diagram.circles)
            if (x - cx) ** 2 + (y - cy) ** 2 < r * r}


def test_threads_share_one_array():
    rng = np.random.default_rng(9)
    r1 = rng.uniform(0.5, 2, 40000)
    a = np.pi * np.minimum(r1, 1) ** 2 * rng.uniform(0.01, 0.99, r1.size)
    alone = lenscalc.distance(r1, 1, a)
    parts = np.array_split(np.arange(r1.size), 8)
    out = np.empty_like(alone)

    def work(index):
        out[index] = lenscalc.distance(r1[index], 1, a[index])

    threads = [threading.Thread(target=work, args=(p,)) for p in parts]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert np.array_equal(out, alone)
