#!/usr/bin/python3
"""Three-set layouts against the peers, offline: venn.js 0.2.20 (node, from
this folder's package.json: npm ci) and matplotlib-venn (Debian's
python3-matplotlib-venn, run by /usr/bin/python3), on 300 random problems
from a fixed seed and the two user reports.

Usage: three_sets.py TOOL [ZEROS DECADES]   where TOOL is
bench/three_fit_tool (built with the benchmarks); prints each layout's
figures and the targets' checks. ZEROS and DECADES choose another family
of random problems (bench/peers/three_sets_families runs several).

Every layout's seven region areas come from the same exact computation
(TOOL --regions), so the peers are judged by the measure lenscalc is:
  diagError  max |fitted share - asked share| over the seven regions,
             shares of the union;
  missing    a non-empty region drawn with no area (below 1e-12 of the union);
  drawn      a region of size 0 drawn with area (above 1e-12 of the union);
  short      a non-empty region below a tenth of its asked share.
Problems: each region 0 with probability ZEROS (0.2), else log-uniform in
[1, 10^DECADES] (10^4)."""
import json
import math
import os
import random
import statistics
import subprocess
import sys
import warnings

here = os.path.dirname(os.path.abspath(__file__))
tool = sys.argv[1]
zeros = float(sys.argv[2]) if len(sys.argv) > 2 else 0.2
decades = float(sys.argv[3]) if len(sys.argv) > 3 else 4.0
EPS = 1e-12

rng = random.Random(20261225)
problems = []
while len(problems) < 300:
    p = [0.0 if rng.random() < zeros else 10 ** rng.uniform(0, decades) for _ in range(7)]
    if any(v > 0 for v in p):
        problems.append(p)
reports = [[23559, 6397, 100553, 115, 324, 43249, 117],
           [3e6, 3e6, 2e4, 4e6, 3e5, 2e4, 4e3]]
problems += reports
text = "".join(" ".join(repr(float(v)) for v in p) + "\n" for p in problems)


def lenscalc_layouts():
    out = subprocess.run([tool], input=text, capture_output=True, text=True, check=True).stdout
    layouts = []
    for line in out.splitlines():
        answer = json.loads(line)
        layouts.append([(c["x"], c["y"], c["r"]) for c in answer["circles"]])
    return layouts


def venn_js_layouts():
    out = subprocess.run(["node", os.path.join(here, "venn3.js")], input=text,
                         capture_output=True, text=True, check=True, cwd=here).stdout
    layouts = []
    for line in out.splitlines():
        if line.startswith("error"):
            layouts.append(None)
            continue
        v = [float(x) for x in line.split()]
        layouts.append([(v[0], v[1], v[2]), (v[3], v[4], v[5]), (v[6], v[7], v[8])])
    return layouts


def matplotlib_venn_layouts():
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib_venn import venn3
    layouts, raised, warned = [], 0, 0
    for p in problems:
        fig, ax = plt.subplots()
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            try:
                v = venn3(subsets=tuple(p), ax=ax)
                layouts.append([(float(c[0]), float(c[1]), float(r))
                                for c, r in zip(v.centers, v.radii)])
            except Exception:  # VennRegionException and the like
                layouts.append(None)
                raised += 1
            if any("Bad circle positioning" in str(w.message) for w in caught):
                warned += 1
        plt.close(fig)
    return layouts, raised, warned


def figures(layouts):
    lines = "".join(" ".join(repr(v) for c in lay for v in c) + "\n"
                    for lay in layouts if lay is not None)
    out = subprocess.run([tool, "--regions"], input=lines, capture_output=True, text=True,
                         check=True).stdout.splitlines()
    result, k = [], 0
    for p, lay in zip(problems, layouts):
        if lay is None:
            result.append(None)
            continue
        areas = [float(x) for x in out[k].split()]
        k += 1
        total_a, total_f = sum(p), sum(areas)
        share = [a / total_f if total_f > 0 else 0 for a in areas]
        asked = [a / total_a for a in p]
        result.append({
            "diag": max(abs(f - a) for f, a in zip(share, asked)),
            "missing": any(a > 0 and f <= EPS for a, f in zip(asked, share)),
            "drawn": [a == 0 and f > EPS for a, f in zip(asked, share)],
            "short": any(a > 0 and f < 0.1 * a for a, f in zip(asked, share)),
        })
    return result


def summary(name, res, extra=""):
    ok = [r for r in res if r is not None]
    diags = sorted(r["diag"] for r in ok)
    print(f"{name:16} median diagError {statistics.median(diags):.4g}, worst {diags[-1]:.3g}, "
          f"missing a region {sum(r['missing'] for r in ok)}, a tenth short "
          f"{sum(r['short'] for r in ok)}, an empty region drawn "
          f"{sum(any(r['drawn']) for r in ok)}, no layout {len(res) - len(ok)}{extra}")
    return statistics.median(diags)


ours = figures(lenscalc_layouts())
venn_js = figures(venn_js_layouts())
mpl_layouts, raised, warned = matplotlib_venn_layouts()
mpl = figures(mpl_layouts)
n = len(problems)
print(f"{n} problems (300 random, seed 20261225, regions 0 with probability {zeros:g}, else "
      f"log-uniform over {decades:g} decades; and the two user reports)")
m_ours = summary("lenscalc", ours)
m_js = summary("venn.js", venn_js)
m_mpl = summary("matplotlib-venn", mpl, f" (raised {raised}, warned 'Bad circle positioning' {warned})")
for label, idx in (("report 1", n - 2), ("report 2", n - 1)):
    row = []
    for name, res in (("lenscalc", ours), ("venn.js", venn_js), ("matplotlib-venn", mpl)):
        r = res[idx]
        row.append(f"{name} " + ("no layout" if r is None else
                                 f"{r['diag']:.4g}{' (missing a region)' if r['missing'] else ''}"))
    print(f"{label}: " + ", ".join(row))

# The per-problem target: at most the diagError of the best peer layout that
# keeps every non-empty region and draws no empty region the other peer
# avoids. "Keeps" as the presence rule has it (every non-empty region at
# least a tenth of its share, which lenscalc must hold); and, for
# comparison, kept at any area at all.
def target_misses(tenth):
    worse = []
    for i in range(n):
        peers = [r[i] for r in (venn_js, mpl) if r[i] is not None]
        eligible = []
        for r in peers:
            if r["missing"] or (tenth and r["short"]):
                continue
            avoided = any(r["drawn"][m] and any(not q["drawn"][m] for q in peers if q is not r)
                          for m in range(7))
            if not avoided:
                eligible.append(r["diag"])
        if eligible and ours[i] is not None and ours[i]["diag"] > min(eligible) + 1e-12:
            worse.append((i, ours[i]["diag"], min(eligible)))
    return worse


for tenth, label in ((True, "kept = at least a tenth of its share"), (False, "kept = any area")):
    worse = target_misses(tenth)
    print(f"per-problem target ({label}): lenscalc above the best eligible peer on "
          f"{len(worse)} of {n}")
    for i, a, b in worse[:8]:
        print(f"  problem {i}: lenscalc {a:.4g} against {b:.4g}  sizes {problems[i]}")
best_peer = min(m_js, m_mpl)
print(f"median target: lenscalc {m_ours:.4g} against 1.25 x best peer median {1.25 * best_peer:.4g}: "
      f"{'met' if m_ours <= 1.25 * best_peer else 'not met'}")

# The same medians on the problems where every layout keeps every non-empty
# region, where dropping one cannot lower a peer's figure.
common = [i for i in range(n)
          if all(r[i] is not None and not r[i]["missing"] for r in (ours, venn_js, mpl))]
if common:
    print(f"on the {len(common)} problems where every layout keeps every region: median diagError "
          + ", ".join(f"{name} {statistics.median(r[i]['diag'] for i in common):.4g}"
                      for name, r in (("lenscalc", ours), ("venn.js", venn_js),
                                      ("matplotlib-venn", mpl))))
