#!/usr/bin/env python3
"""Diagrams of sets named in the peers' notation, as a user runs them: two
and three sets, inclusive and disjoint sizes, refusals, the JSON a program
reads, pictures a real XML parser reads, a batch at any number of jobs.
Usage: three_sets_cli_test.py LENSCALC_CLI"""
import json
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

CLI = sys.argv.pop(1)
HEADLINE = ["A=120", "B=80", "C=60", "A&B=30", "A&C=20", "B&C=10", "A&B&C=5"]


def run(*args, stdin=None):
    return subprocess.run([CLI, "diagram", *args], input=stdin, capture_output=True, text=True)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def regions(obj):
    return {"&".join(r["sets"]): r for r in obj["regions"]}


class Notation(unittest.TestCase):
    def test_inclusive_sizes_become_disjoint_regions(self):
        r = run("--json", *HEADLINE)
        self.assertEqual(r.returncode, 0, r.stderr)
        obj = json.loads(r.stdout)
        for key in ("sets", "circles", "regions", "diagError", "stress"):
            self.assertIn(key, obj)
        self.assertEqual(obj["sets"], ["A", "B", "C"])
        self.assertEqual([c["set"] for c in obj["circles"]], ["A", "B", "C"])
        asked = {k: v["asked"] for k, v in regions(obj).items()}
        self.assertEqual(asked, {"A": 75, "B": 45, "A&B": 25, "C": 35, "A&C": 15, "B&C": 5,
                                 "A&B&C": 5})
        self.assertLess(obj["diagError"], 0.05)

    def test_disjoint_sizes_are_taken_as_they_are(self):
        r = run("--json", "--disjoint", *HEADLINE)
        self.assertEqual(r.returncode, 0, r.stderr)
        asked = {k: v["asked"] for k, v in regions(json.loads(r.stdout)).items()}
        self.assertEqual(asked, {"A": 120, "B": 80, "A&B": 30, "C": 60, "A&C": 20, "B&C": 10,
                                 "A&B&C": 5})

    def test_two_named_sets_answer_as_the_positional_form(self):
        named = run("Cats=120", "Dogs=80", "Cats&Dogs=30")
        positional = run("--labels", "Cats,Dogs", "120", "80", "30")
        self.assertEqual(named.returncode, 0, named.stderr)
        self.assertEqual(named.stdout, positional.stdout)

    def test_names_with_spaces_and_any_order(self):
        r = run("--json", "big set&small=2", "small=5", "big set=10")
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_refusals_name_the_offending_word(self):
        cases = [
            (["A=16", "B=17", "C=16", "A&B=1", "A&C=0", "B&C=0", "A&B&C=15"],
             "A&B&C=15 is larger than A&B=1"),
            (["A=10", "B=5", "A&B=6"], "A&B=6"),
            (["A=x", "B=1"], "'A=x'"),
            (["A=1", "B=-1"], "B=-1"),
            (["A=1", "B=1", "C=1", "D=1"], "D"),
            (["A=1", "B=1", "A&B=1", "A&B=1"], "A&B"),
            (["--labels", "x,y", "A=1", "B=1"], "--labels"),
            (["--explain", *HEADLINE], "--explain"),
        ]
        for words, part in cases:
            with self.subTest(words=words):
                r = run(*words)
                self.assertEqual(r.returncode, 2, r.stdout)
                self.assertIn(part, r.stderr)
                self.assertTrue(r.stderr.startswith("lenscalc-cli: "))


class Fit(unittest.TestCase):
    def test_the_peers_user_reports_keep_every_region(self):
        reports = [
            (23559, 6397, 100553, 115, 324, 43249, 117),
            (3e6, 3e6, 2e4, 4e6, 3e5, 2e4, 4e3),
        ]
        names = ["A", "B", "A&B", "C", "A&C", "B&C", "A&B&C"]
        for sizes in reports:
            with self.subTest(sizes=sizes):
                words = ["%s=%r" % (n, s) for n, s in zip(names, sizes)]
                r = run("--json", "--disjoint", *words)
                self.assertEqual(r.returncode, 0, r.stderr)
                obj = json.loads(r.stdout)
                total_asked = sum(x["asked"] for x in obj["regions"])
                total_fitted = sum(x["fitted"] for x in obj["regions"])
                for region in obj["regions"]:
                    share = region["asked"] / total_asked
                    self.assertGreaterEqual(region["fitted"] / total_fitted, share / 10 * 0.999,
                                            region)

    def test_every_valid_input_gives_a_diagram(self):
        cases = [
            ["A=10", "B=10", "C=0"],                       # one set empty
            ["A=10", "B=4", "C=3", "A&B=4"],               # one set inside another
            ["A=5", "B=5", "C=5", "A&B=5", "A&C=5", "B&C=5", "A&B&C=5"],  # equal sets
            ["A=10", "B=5", "C=2", "A&B=5", "A&C=2", "B&C=2", "A&B&C=2"],  # all nested
            ["A=1", "B=2", "C=3"],                         # pairwise disjoint
        ]
        for words in cases:
            with self.subTest(words=words):
                r = run("--json", *words)
                self.assertEqual(r.returncode, 0, r.stderr)
                json.loads(r.stdout)


class Pictures(unittest.TestCase):
    def test_every_format_and_a_batch_at_any_jobs(self):
        with tempfile.TemporaryDirectory() as work:
            svg = os.path.join(work, "abc.svg")
            tikz = os.path.join(work, "abc.tikz")
            r = run(*HEADLINE, "--svg", svg, "--tikz", tikz, "--percent")
            self.assertEqual(r.returncode, 0, r.stderr)
            root = ET.parse(svg).getroot()
            circles = root.findall(".//{http://www.w3.org/2000/svg}circle")
            self.assertEqual(len(circles), 3)
            self.assertIn(b"tikzpicture", read_bytes(tikz))
            lines = "".join("S%d=%d T=%d U=%d S%d&T=%d T&U=%d\n" % (i, 50 + i, 40, 30, i, 10 + i % 9,
                                                                  5 + i % 4)
                            for i in range(60))
            outs = []
            for jobs in ("1", "5"):
                folder = os.path.join(work, "pics" + jobs)
                os.mkdir(folder)
                b = run("--batch", "--json", "--jobs", jobs, "--out-dir", folder, stdin=lines)
                self.assertEqual(b.returncode, 0, b.stderr)
                pictures = sorted(os.listdir(folder))
                self.assertEqual(len(pictures), 60)
                contents = [read_bytes(os.path.join(folder, p)) for p in pictures]
                outs.append((b.stdout, pictures, contents))
            self.assertEqual(outs[0], outs[1])


if __name__ == "__main__":
    unittest.main()
