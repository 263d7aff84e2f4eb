// venn.js 0.2.20's layout of three sets, for bench/peers/three_sets.py:
// one problem a line on standard input (seven disjoint sizes in the order
// only A, only B, A&B, only C, A&C, B&C, A&B&C), one line out "x y r" for A,
// B and C ("error MESSAGE" when the layout throws). venn.js takes inclusive
// sizes: each set, each pair's whole intersection, and the middle.
'use strict';
const fs = require('fs');
const venn = require('venn.js');

const out = [];
for (const line of fs.readFileSync(0, 'utf8').split('\n')) {
  if (line.trim() === '') continue;
  const [a, b, ab, c, ac, bc, abc] = line.trim().split(/\s+/).map(Number);
  const areas = [
    {sets: ['A'], size: a + ab + ac + abc},
    {sets: ['B'], size: b + ab + bc + abc},
    {sets: ['C'], size: c + ac + bc + abc},
    {sets: ['A', 'B'], size: ab + abc},
    {sets: ['A', 'C'], size: ac + abc},
    {sets: ['B', 'C'], size: bc + abc},
    {sets: ['A', 'B', 'C'], size: abc},
  ];
  try {
    const s = venn.venn(areas);
    const part = (k) => s[k] ? `${s[k].x} ${s[k].y} ${s[k].radius}` : '0 0 0';
    out.push(`${part('A')} ${part('B')} ${part('C')}`);
  } catch (e) {
    out.push(`error ${String(e.message).replace(/\s+/g, ' ')}`);
  }
}
fs.writeFileSync(process.stdout.fd, out.join('\n') + '\n');
