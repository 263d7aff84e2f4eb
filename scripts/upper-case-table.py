#!/usr/bin/env python3
"""Writes cli/upper_case_table.h: the simple upper-case mapping of every
code point that has one (field 12 of UnicodeData.txt: one character to one
other, as case-insensitive file systems compare names), as runs of code points that map with the same
offset, each run either every code point (stride 1) or every other one
(stride 2, the alternating upper and lower case of Latin Extended-A and
the like). Run it from the source root, with the Unicode Character
Database (Debian's unicode-data package) or another copy of the file:
  python3 scripts/upper-case-table.py [UnicodeData.txt] > cli/upper_case_table.h
"""
import re
import sys

DATA = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/UnicodeData.txt"


def mappings():
    """(code point, simple upper case) for every code point that has one."""
    pairs = []
    with open(DATA, encoding="ascii") as data:
        for line in data:
            fields = line.split(";")
            if fields[12]:
                pairs.append((int(fields[0], 16), int(fields[12], 16)))
    return sorted(pairs)


def version():
    """The database's version, from the header of DerivedAge.txt beside it."""
    try:
        with open(re.sub(r"UnicodeData\.txt$", "DerivedAge.txt", DATA), encoding="utf-8") as age:
            found = re.search(r"DerivedAge-([0-9.]+)\.txt", age.readline())
            return found.group(1) if found else "(unknown version)"
    except OSError:
        return "(unknown version)"


def runs():
    pairs = mappings()
    out = []
    i = 0
    while i < len(pairs):
        first, upper = pairs[i]
        delta = upper - first
        best = (1, 1)  # (count, stride)
        for stride in (1, 2):
            count = 1
            while (i + count < len(pairs) and pairs[i + count][0] == first + stride * count
                   and pairs[i + count][1] - pairs[i + count][0] == delta):
                count += 1
            if count > best[0]:
                best = (count, stride)
        count, stride = best
        out.append((first, first + stride * (count - 1), delta, stride))
        i += count
    return out


def main():
    table = runs()
    w = sys.stdout.write
    w("// Written by scripts/upper-case-table.py from Unicode %s: do not edit.\n"
      % version())
    w("// The simple upper-case mapping as runs: the code points first, first +\n")
    w("// stride, ... up to last each map to themselves plus delta.\n")
    w("#pragma once\n\n#include <array>\n\n")
    w("struct UpperCaseRun {\n  char32_t first;\n  char32_t last;\n  int delta;\n  int stride;\n};\n\n")
    w("// clang-format off\n")
    w("inline constexpr std::array<UpperCaseRun, %d> kUpperCaseRuns = {{\n" % len(table))
    for first, last, delta, stride in table:
        w("    {0x%04X, 0x%04X, %d, %d},\n" % (first, last, delta, stride))
    w("}};\n")
    w("// clang-format on\n")


main()
