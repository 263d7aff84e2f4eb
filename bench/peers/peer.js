// The peer we measure against: venn.js 0.2.20 solving the same problems as
// lenscalc-cli, end to end in one process (read the file, solve every
// line, write one answer a line).
//   node peer.js distance FILE  lines "R1 R2 A": the distance, as venn.js
//                               finds it (distanceFromIntersectArea)
//   node peer.js diagram FILE   lines "SIZE1 SIZE2 OVERLAP": radii
//                               sqrt(size / pi) and the distance
//   node peer.js layout FILE    the same lines through venn.js's own
//                               two-set layout (venn.venn)
'use strict';
const fs = require('fs');
const venn = require('venn.js');

const [mode, file] = process.argv.slice(2);
const lines = fs.readFileSync(file, 'utf8').split('\n');
const out = [];
for (const line of lines) {
  if (line === '') continue;
  const v = line.trim().split(/\s+/).map(Number);
  if (mode === 'distance') {
    out.push(String(venn.distanceFromIntersectArea(v[0], v[1], v[2])));
  } else if (mode === 'diagram') {
    const r1 = Math.sqrt(v[0] / Math.PI), r2 = Math.sqrt(v[1] / Math.PI);
    const d = venn.distanceFromIntersectArea(r1, r2, v[2]);
    out.push(`${r1} ${r2} ${d}`);
  } else if (mode === 'layout') {
    const s = venn.venn([{sets: ['A'], size: v[0]}, {sets: ['B'], size: v[1]},
                         {sets: ['A', 'B'], size: v[2]}]);
    out.push(`${s.A.radius} ${s.B.radius} ${Math.hypot(s.B.x - s.A.x, s.B.y - s.A.y)}`);
  } else {
    throw new Error('mode is distance, diagram or layout');
  }
}
fs.writeFileSync(process.stdout.fd, out.join('\n') + '\n');
