#!/usr/bin/env python3
"""The problems of the end-to-end comparison, the same for every solver:
N random two-set diagrams, sizes from 1 to 10^4 (log-uniform) and an
overlap from 1 % to 99 % of the smaller one, from a fixed seed.
Usage: make_problems.py N DIR  writes DIR/diagram.txt ("SIZE1 SIZE2 OVERLAP"),
DIR/distance.txt ("distance R1 R2 A" for lenscalc-cli --exact --batch) and
DIR/peer_distance.txt ("R1 R2 A" for the peer), radii sqrt(size / pi)."""
import math
import os
import random
import sys

count, folder = int(sys.argv[1]), sys.argv[2]
rng = random.Random(20261222)
with open(os.path.join(folder, "diagram.txt"), "w") as diagram, \
        open(os.path.join(folder, "distance.txt"), "w") as distance, \
        open(os.path.join(folder, "peer_distance.txt"), "w") as peer:
    for _ in range(count):
        a, b = 10 ** rng.uniform(0, 4), 10 ** rng.uniform(0, 4)
        overlap = min(a, b) * rng.uniform(0.01, 0.99)
        r1, r2 = math.sqrt(a / math.pi), math.sqrt(b / math.pi)
        diagram.write("%r %r %r\n" % (a, b, overlap))
        distance.write("distance %r %r %r\n" % (r1, r2, overlap))
        peer.write("%r %r %r\n" % (r1, r2, overlap))
