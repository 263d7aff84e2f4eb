"""lenscalc: the two-circle intersection ("lens") problem, solved exactly.

    >>> import lenscalc
    >>> float(lenscalc.area(2, 1, 2.5))
    0.5224193020631074
    >>> lenscalc.distance([1, 1], 1, [0.5, 1.5])      # broadcasts like NumPy
    array([1.46521656, 0.84682769])

Every answer is the float64 nearest the true value for the inputs given
(correctly rounded). A problem without an answer raises ValueError with the
reason, or gives NaN with errors="nan". Where a whole range of values fits
(area 0: any distance from r1 + r2 up) the answer is the one at which the
circles touch.
"""

from __future__ import annotations

from dataclasses import dataclass, field

import numpy as np

from . import _core

__all__ = ["area", "distance", "radius", "diagram", "plot", "Diagram", "Region", "__version__"]
__version__ = _core.version


def _apply(kernel, a, b, c, errors, threads):
    if errors not in ("raise", "nan"):
        raise ValueError(f'errors must be "raise" or "nan", not {errors!r}')
    threads = _core.cores if threads is None else int(threads)
    if threads < 1:
        raise ValueError(f"threads must be at least 1, not {threads}")
    arrays = np.broadcast_arrays(*(np.asarray(x, dtype=np.float64) for x in (a, b, c)))
    out = _core.apply(kernel, *arrays, errors == "nan", threads)
    return out[()] if out.ndim == 0 else out


# Each function takes errors="raise" (ValueError for the first element
# without an answer) or "nan", and threads: how many threads may share a
# large array (None: one a core; 1: the calling thread only). Arrays below
# 16384 elements a thread are solved in the calling thread.


def area(r1, r2, d, *, errors="raise", threads=None):
    """The area circles of radii r1 and r2 share with their centres d apart."""
    return _apply(_core.AREA, r1, r2, d, errors, threads)


def distance(r1, r2, area, *, errors="raise", threads=None):
    """The distance between the centres at which circles of radii r1 and r2 share `area`."""
    return _apply(_core.DISTANCE, r1, r2, area, errors, threads)


def radius(known, d, area, *, errors="raise", threads=None):
    """The radius of a circle d from a circle of radius `known` such that the two share `area`."""
    return _apply(_core.RADIUS, known, d, area, errors, threads)


@dataclass
class Region:
    """The points inside exactly the sets named in `sets`."""

    sets: tuple
    asked: float
    fitted: float


@dataclass
class Diagram:
    """Circles (x, y, r) for each set, in the order of `names`, and the regions."""

    names: list
    circles: list
    regions: list = field(default_factory=list)
    diag_error: float = 0.0
    stress: float = 0.0


def _region_key(key, names):
    parts = [part.strip() for part in key.split("&")]
    unknown = [part for part in parts if part not in names]
    if unknown or len(set(parts)) != len(parts):
        raise ValueError(f"{key!r} names sets other than {names}")
    return sum(1 << names.index(part) for part in parts)


def diagram(sizes, *, disjoint=False):
    """The area-proportional diagram of two or three sets.

    `sizes` maps each set's name to its size and "A&B" (any order of the
    names) to what the sets share; a combination left out is 0:
        {"A": 120, "B": 80, "A&B": 30}
        {"A": 110, "B": 60, "C": 50, "A&B": 15, "A&C": 10, "B&C": 15, "A&B&C": 5}
    The sizes are whole sets, overlaps included; with disjoint=True each
    value is the size of that region alone ("A" is only A, "A&B" only A and
    B). Three sets rarely fit circles exactly: Diagram.diag_error tells how
    far the fit is.
    """
    names = [k.strip() for k in sizes if "&" not in k]
    if len(names) not in (2, 3):
        raise ValueError(f"a diagram needs two or three sets, not {len(names)}: {names}")
    n = len(names)
    given = {}
    for key, value in sizes.items():
        given[_region_key(key, names)] = float(value)
    full = (1 << n) - 1
    if n == 2 and not disjoint:  # the two-set solve reads whole sets itself
        solved = _core.diagram2(given.get(1, 0.0), given.get(2, 0.0), given.get(3, 0.0))
        return _diagram_of(names, solved)
    if disjoint:
        regions = [given.get(mask, 0.0) for mask in range(1, full + 1)]
    else:
        # From the sets' sizes to the disjoint regions: each region is its
        # combination's size less every region of a larger combination.
        regions = [0.0] * full
        for mask in range(full, 0, -1):
            inside = given.get(mask, 0.0)
            for larger in range(mask + 1, full + 1):
                if larger & mask == mask:
                    inside -= regions[larger - 1]
            if inside < 0:
                label = "&".join(name for i, name in enumerate(names) if mask >> i & 1)
                raise ValueError(f"the sizes leave the region {label!r} alone negative ({inside:g})")
            regions[mask - 1] = inside
    if n == 2:
        a_only, b_only, both = regions
        solved = _core.diagram2(a_only + both, b_only + both, both)
    else:
        solved = _core.diagram3(regions)
    return _diagram_of(names, solved)


def _diagram_of(names, solved):
    found = [
        Region(tuple(name for i, name in enumerate(names) if bits >> i & 1), asked, fitted)
        for bits, asked, fitted in solved["regions"]
    ]
    return Diagram(names, list(solved["circles"]), found, solved["diag_error"], solved["stress"])


_COLOURS = ["#1f77b4", "#d62728", "#2ca02c"]


def _format_size(value):
    return f"{value:.4g}"


def _label_points(circles, count):
    """For each region (set mask 1 .. 2^n - 1), a point well inside it: of
    a grid over the circles, the point of that region farthest from every
    circle's edge; None for a region the circles do not draw."""
    xs = [x for x, _, _ in circles]
    ys = [y for _, y, _ in circles]
    rs = [r for _, _, r in circles]
    left, right = min(x - r for x, r in zip(xs, rs)), max(x + r for x, r in zip(xs, rs))
    bottom, top = min(y - r for y, r in zip(ys, rs)), max(y + r for y, r in zip(ys, rs))
    gx, gy = np.meshgrid(np.linspace(left, right, 241), np.linspace(bottom, top, 241))
    mask = np.zeros(gx.shape, dtype=int)
    margin = np.full(gx.shape, np.inf)
    for i, (x, y, r) in enumerate(circles):
        distance = np.hypot(gx - x, gy - y)
        mask |= (distance < r).astype(int) << i
        margin = np.minimum(margin, np.abs(distance - r))
    points = []
    for bits in range(1, count + 1):
        inside = mask == bits
        if not inside.any():
            points.append(None)
            continue
        best = np.argmax(np.where(inside, margin, -1.0))
        points.append((gx.flat[best], gy.flat[best]))
    return points


def plot(diagram, ax=None):
    """Draws the diagram on a matplotlib Axes (a new one when None): the
    circles in their colours, the set names above them, each region's size
    inside it. Returns the Axes."""
    import matplotlib.pyplot as plt
    from matplotlib.patches import Circle

    if ax is None:
        _, ax = plt.subplots()
    for (x, y, r), name, colour in zip(diagram.circles, diagram.names, _COLOURS):
        if r > 0:
            ax.add_patch(Circle((x, y), r, facecolor=colour, edgecolor=colour, alpha=0.35, lw=1.5))
            ax.text(x, y + r * 1.04, name, ha="center", va="bottom", color=colour,
                    fontweight="bold")
    drawn = [c for c in diagram.circles if c[2] > 0]
    points = _label_points(drawn, (1 << len(drawn)) - 1) if drawn else []
    # Regions by the drawn circles' bits (a set of size 0 draws no circle).
    drawn_index = [i for i, c in enumerate(diagram.circles) if c[2] > 0]
    for bits, region in enumerate(diagram.regions, start=1):
        if region.asked <= 0:
            continue
        if any(bits >> i & 1 for i in range(len(diagram.circles)) if i not in drawn_index):
            continue  # a region of a set without a circle
        drawn_bits = sum(1 << k for k, i in enumerate(drawn_index) if bits >> i & 1)
        point = points[drawn_bits - 1] if drawn_bits else None
        if point is not None:
            ax.text(point[0], point[1], _format_size(region.asked), ha="center", va="center")
    left = min(x - r for x, _, r in drawn)
    right = max(x + r for x, _, r in drawn)
    bottom = min(y - r for _, y, r in drawn)
    top = max(y + r for _, y, r in drawn)
    pad = 0.12 * max(right - left, top - bottom)
    ax.set_xlim(left - pad, right + pad)
    ax.set_ylim(bottom - pad, top + 2 * pad)
    ax.set_aspect("equal")
    ax.set_axis_off()
    return ax
