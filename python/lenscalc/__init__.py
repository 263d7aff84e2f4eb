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


def diagram(sizes):
    """The area-proportional diagram of two sets from their sizes.

    `sizes` maps each set's name to its whole size and "A&B" to the overlap
    (0 when left out): {"A": 120, "B": 80, "A&B": 30}.
    """
    names = [k for k in sizes if "&" not in k]
    if len(names) == 3:
        raise NotImplementedError("three-set diagrams are not in this build of lenscalc yet")
    if len(names) != 2:
        raise ValueError(f"a diagram needs two sets, not {len(names)}: {names}")
    a, b = names
    overlap = 0.0
    for key, value in sizes.items():
        if "&" in key:
            if sorted(part.strip() for part in key.split("&")) != sorted(names):
                raise ValueError(f"{key!r} names sets other than {a!r} and {b!r}")
            overlap = float(value)
    solved = _core.diagram2(float(sizes[a]), float(sizes[b]), overlap)
    regions = [
        Region(tuple(n for i, n in enumerate(names) if bits >> i & 1), asked, fitted)
        for bits, asked, fitted in solved["regions"]
    ]
    return Diagram(names, list(solved["circles"]), regions, solved["diag_error"], solved["stress"])


_COLOURS = ["#1f77b4", "#d62728", "#2ca02c"]


def _format_size(value):
    return f"{value:.4g}"


def plot(diagram, ax=None):
    """Draws the diagram on a matplotlib Axes (a new one when None): the
    circles in their colours, the set names above them, each region's size
    inside it. Returns the Axes."""
    import matplotlib.pyplot as plt
    from matplotlib.patches import Circle

    if ax is None:
        _, ax = plt.subplots()
    for (x, y, r), name, colour in zip(diagram.circles, diagram.names, _COLOURS):
        ax.add_patch(Circle((x, y), r, facecolor=colour, edgecolor=colour, alpha=0.35, lw=1.5))
        ax.text(x, y + r * 1.06, name, ha="center", va="bottom", color=colour, fontweight="bold")
    (xa, ya, ra), (xb, yb, rb) = diagram.circles[:2]
    left, right = xa - ra, xb + rb
    inner_left, inner_right = xb - rb, xa + ra  # the lens spans these
    positions = {
        ("A",): ((left + min(inner_left, inner_right)) / 2, ya),
        ("B",): ((max(inner_left, inner_right) + right) / 2, yb),
        ("A", "B"): ((inner_left + inner_right) / 2, ya),
    }
    for region in diagram.regions:
        key = tuple("AB"[diagram.names.index(n)] for n in region.sets)
        if region.asked > 0:
            x, y = positions[key]
            ax.text(x, y, _format_size(region.asked), ha="center", va="center")
    ax.set_xlim(left - 0.1 * (right - left), right + 0.1 * (right - left))
    top = max(ra, rb) * 1.3
    ax.set_ylim(-top, top)
    ax.set_aspect("equal")
    ax.set_axis_off()
    return ax
