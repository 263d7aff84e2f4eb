#!/usr/bin/env python3
"""The diagram command as a user meets it: JSON read by a real JSON parser,
SVG by a real XML parser, TikZ numbers against the JSON ones, a batch of
pictures on one scale, hostile labels, exit statuses.
Usage: diagram_cli_test.py LENSCALC_CLI"""
import json
import os
import re
import select
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

CLI = sys.argv.pop(1)
SVG = "{http://www.w3.org/2000/svg}"
HOSTILE = "</text><script>alert(1)</script> \\input{x} \"q\" 'a' 50% #1 $x$ ~^_&|"


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def run(*args, stdin=None, cwd=None):
    return subprocess.run([CLI, "diagram", *args], input=stdin, capture_output=True,
                          text=True, cwd=cwd)


class Answers(unittest.TestCase):
    def test_json_holds_every_key_with_every_digit(self):
        r = run("--json", "120", "80", "30")
        self.assertEqual(r.returncode, 0, r.stderr)
        text = run("120", "80", "30").stdout
        obj = json.loads(r.stdout)
        for key in ("r1", "r2", "d", "centre1", "centre2", "points", "overlap", "residual",
                    "case"):
            self.assertIn(key, obj)
        self.assertEqual(obj["case"], "lens")
        self.assertEqual(obj["centre1"], [0, 0])
        self.assertEqual(len(obj["points"]), 2)
        # The JSON's number texts are the answer's, digit for digit.
        raw_d = re.search(r'"d":([^,]+)', r.stdout).group(1)
        self.assertIn("d         " + raw_d + "\n", text)
        self.assertGreaterEqual(len(raw_d.replace(".", "")), 19)
        self.assertLess(abs(obj["residual"]), 1e-17)

    def test_edges_answer_with_their_case(self):
        cases = [
            (["120", "80", "80"], "nested", 1, [0, None]),
            (["120", "80", "0"], "apart", 1, [None, None]),
            (["--gap", "1", "120", "80", "0"], "apart", 0, [None, None]),
            (["50", "50", "50"], "equal", 0, [0, 0]),
        ]
        for args, case, points, _ in cases:
            with self.subTest(args=args):
                r = run("--json", "--explain", *args)
                self.assertEqual(r.returncode, 0, r.stderr)
                obj = json.loads(r.stdout)
                self.assertEqual(obj["case"], case)
                self.assertEqual(len(obj["points"]), points)
                self.assertTrue(obj["notes"], "an edge says what it drew")
        apart = json.loads(run("--json", "120", "80", "0").stdout)
        self.assertIsNone(apart["d_range"][1])

    def test_statuses_and_reasons(self):
        cases = [
            (["120", "80", "81"], 1, "No solution: the overlap 81 exceeds the smaller size 80"),
            (["0", "80", "0"], 2, "the sizes must be positive"),
            (["-1", "80", "0"], 2, "the sizes must be positive"),
            (["1", "2", "-1"], 2, "the overlap must not be negative"),
            (["x", "2", "1"], 2, "SIZE1 'x' is not a number"),
            (["1e99999", "2", "1"], 2, "finite"),
            (["1", "2"], 2, "three values"),
            (["--size", "0", "1", "2", "1"], 2, "--size"),
        ]
        for args, status, message in cases:
            with self.subTest(args=args):
                r = run(*args)
                self.assertEqual(r.returncode, status)
                self.assertIn(message, r.stderr)
                self.assertEqual(r.stdout, "")

    def test_explain_warns_what_the_picture_cannot_show(self):
        r = run("--explain", "1", "1", "1e-12")
        self.assertIn("condition ", r.stdout)
        self.assertIn("too thin to show faithfully", r.stdout)
        near = run("--explain", "100", "1", "0.99999999")
        self.assertIn("it looks nested", near.stdout)
        plain = run("--explain", "120", "80", "30")
        self.assertNotIn("faithfully", plain.stdout)


class Pictures(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def test_hostile_labels_stay_text_in_every_language(self):
        labels = HOSTILE + ",Größe\nΩ"
        r = run("--json", "--labels", labels, "--svg", self.path("a.svg"), "--tikz",
                self.path("a.tikz"), "120", "80", "30")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(json.loads(r.stdout)["labels"], [HOSTILE, "Größe\nΩ"])
        root = ET.parse(self.path("a.svg")).getroot()
        self.assertEqual(root.findall(".//" + SVG + "script"), [])
        self.assertEqual(root.find(SVG + "title").text,
                         HOSTILE + " 120, Größe Ω 80, 30 shared")
        texts = [t.text for t in root.iter(SVG + "text")]
        self.assertIn(HOSTILE, texts)
        self.assertIn("Größe Ω", texts)
        tikz = read(self.path("a.tikz"))
        self.assertNotIn("\\input", tikz)
        self.assertIn("\\textbackslash{}input\\{x\\}", tikz)
        self.assertIn("50\\% \\#1 \\$x\\$", tikz)

    def test_tikz_numbers_are_the_json_numbers(self):
        r = run("--json", "--tikz", self.path("a.tikz"), "120", "80", "30")
        raw = r.stdout
        tikz = read(self.path("a.tikz"))
        for key in ("r1", "r2", "d"):
            json_text = re.search('"%s":([^,]+)' % key, raw).group(1)
            self.assertIn("%% %s %s\n" % (key, json_text), tikz)
        obj = json.loads(raw)
        per_inch = float(re.search(r"% unit (\S+) units per inch", tikz).group(1))
        circles = re.findall(r"\(([-\d.e]+),([-\d.e]+)\) circle\[radius=([\d.e]+)\]", tikz)
        self.assertEqual(len(circles), 2)
        (x1, y1, r1), (x2, y2, r2) = [[float(v) for v in c] for c in circles]
        self.assertAlmostEqual(r1 * per_inch, obj["r1"], delta=obj["r1"] * 1e-5)
        self.assertAlmostEqual(r2 * per_inch, obj["r2"], delta=obj["r2"] * 1e-5)
        self.assertAlmostEqual((x2 - x1) * per_inch, obj["d"], delta=obj["d"] * 1e-5)
        self.assertEqual(y1, y2)

    def test_every_format_is_what_it_claims(self):
        files = {"svg": b"<?xml", "png": b"\x89PNG\r\n\x1a\n", "pdf": b"%PDF-", "tikz": b"%"}
        args = []
        for ext in files:
            args += ["--" + ext, self.path("a." + ext)]
        r = run(*args, "--size", "300", "--dpi", "150", "120", "80", "30")
        self.assertEqual(r.returncode, 0, r.stderr)
        for ext, magic in files.items():
            with open(self.path("a." + ext), "rb") as f:
                self.assertTrue(f.read().startswith(magic), ext)
        with open(self.path("a.png"), "rb") as f:
            head = f.read(24)
        self.assertEqual(int.from_bytes(head[16:20], "big"), 300)  # IHDR width
        root = ET.parse(self.path("a.svg")).getroot()
        self.assertEqual(root.get("width"), "2in")  # 300 px at 150 dpi

    def test_pdf_renders_to_the_svgs_circles(self):
        r = run("--pdf", self.path("a.pdf"), "--svg", self.path("a.svg"), "120", "80", "30")
        self.assertEqual(r.returncode, 0, r.stderr)
        info = subprocess.run(["pdfinfo", self.path("a.pdf")], capture_output=True, text=True)
        self.assertIn("Pages:           1\n", info.stdout)
        root = ET.parse(self.path("a.svg")).getroot()
        width = float(root.get("viewBox").split()[2])
        self.assertRegex(info.stdout, r"Page size:\s+%g x " % (width * 72 / 96))
        # Rendered at 96 dpi a PDF point is the layout's pixel times 72/96.
        subprocess.run(["pdftoppm", "-r", "96", self.path("a.pdf"), self.path("page")],
                       check=True)
        with open(self.path("page-1.ppm"), "rb") as f:
            magic, w, h, _ = f.readline(), *map(int, f.readline().split()), f.readline()
            pixels = f.read()
        self.assertEqual(magic, b"P6\n")

        def at(x, y):
            i = 3 * (int(y) * w + int(x))
            return tuple(pixels[i:i + 3])

        (x1, y1, r1), (x2, _, r2) = [(float(c.get("cx")), float(c.get("cy")), float(c.get("r")))
                                     for c in root.findall(SVG + "circle")]
        blue = (0x00, 0x72, 0xB2)
        orange = (0xE6, 0x9F, 0x00)

        def over(c, under):
            return tuple(round(a * 0.35 + b * 0.65) for a, b in zip(c, under))

        def near(a, b):
            return all(abs(p - q) <= 3 for p, q in zip(a, b))

        only1 = over(blue, (255, 255, 255))
        self.assertTrue(near(at(x1 - r1 / 2, y1 - r1 / 2), only1))
        self.assertTrue(near(at((x2 - r2 + x1 + r1) / 2, y1 - 20), over(orange, only1)))
        self.assertTrue(near(at(x2 + r2 / 2, y1 - r2 / 2), over(orange, (255, 255, 255))))
        self.assertTrue(near(at(x1, y1 + r1 + 3), (255, 255, 255)))

    def test_a_file_that_cannot_be_written_leaves_nothing(self):
        os.mkdir(self.path("taken.svg"))
        r = run("--svg", self.path("taken.svg"), "--png", self.path("no/such/a.png"),
                "120", "80", "30")
        self.assertEqual(r.returncode, 6)
        self.assertIn("cannot write", r.stderr)
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["taken.svg"])

    def test_scale_fixes_pixels_per_unit_across_runs(self):
        radii = []
        for sizes in (["12", "8", "3"], ["1200", "800", "300"]):
            run("--scale", "10", "--svg", self.path("s.svg"), *sizes)
            root = ET.parse(self.path("s.svg")).getroot()
            radii.append(float(root.find(SVG + "circle").get("r")))
        self.assertAlmostEqual(radii[1] / radii[0], 10, places=4)
        # 10 units per inch at 96 dpi: 9.6 pixels a unit.
        r1 = json.loads(run("--json", "1200", "800", "300").stdout)["r1"]
        self.assertAlmostEqual(radii[1], r1 * 9.6, places=3)


class Batch(unittest.TestCase):
    def test_one_answer_a_line_and_pictures_on_one_scale(self):
        lines = "12 8 3\n# a comment\nCats,Dogs 1200 800 300\n\n120 80 81\nbig set,small 60 6 6\n"
        with tempfile.TemporaryDirectory() as out:
            r = run("--batch", "--json", "--out-dir", out, "--format", "svg,png", stdin=lines)
            self.assertEqual(r.returncode, 1, r.stderr)
            objects = [json.loads(line) for line in r.stdout.splitlines()]
            self.assertEqual([o["line"] for o in objects], [1, 3, 5, 6])
            self.assertIn("error", objects[2])
            self.assertEqual(objects[1]["labels"], ["Cats", "Dogs"])
            self.assertEqual(sorted(os.listdir(out)),
                             ["1.png", "1.svg", "Cats-Dogs.png", "Cats-Dogs.svg",
                              "big_set-small.png", "big_set-small.svg"])
            scale = []
            for name, obj in (("1.svg", objects[0]), ("Cats-Dogs.svg", objects[1]),
                              ("big_set-small.svg", objects[3])):
                root = ET.parse(os.path.join(out, name)).getroot()
                circle = root.find(SVG + "circle")
                scale.append(float(circle.get("r")) / obj["r1"])
            self.assertAlmostEqual(scale[0], scale[1], places=4)
            self.assertAlmostEqual(scale[0], scale[2], places=4)

    def test_threads_change_nothing_but_the_time(self):
        rows = []
        for i in range(5000):
            a, b = 1 + i % 97, 1 + i % 89
            rows.append("%d %d %s" % (a, b, ["0", str(min(a, b)), str(min(a, b) / 3),
                                            "x", str(min(a, b) + 1)][i % 5]))
        lines = "\n".join(rows) + "\n"
        outputs = []
        for jobs in ("1", "4"):
            with tempfile.TemporaryDirectory() as out:
                r = run("--batch", "--json", "--jobs", jobs, "--out-dir", out,
                        stdin="\n".join(rows[:150]) + "\n")
                outputs.append((r.returncode, r.stdout, sorted(os.listdir(out)),
                                read(os.path.join(out, "3.svg"))))
            self.assertEqual(run("--batch", "--jobs", jobs, stdin=lines).stdout,
                             run("--batch", "--jobs", "1", stdin=lines).stdout)
        self.assertEqual(outputs[0], outputs[1])
        self.assertEqual(run("--batch", "--jobs", "0", stdin=lines).returncode, 2)

    def test_a_coprocess_gets_each_answer_before_it_writes_the_next_line(self):
        p = subprocess.Popen([CLI, "diagram", "--batch"], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, text=True)
        try:
            for sizes, case in (("120 80 30", "lens"), ("50 50 50", "equal")):
                p.stdin.write(sizes + "\n")
                p.stdin.flush()
                ready, _, _ = select.select([p.stdout], [], [], 10)
                self.assertTrue(ready, "no answer within 10 s")
                self.assertTrue(p.stdout.readline().startswith(case + " "))
        finally:
            p.stdin.close()
            p.wait(10)
            p.stdout.close()

    def test_a_line_too_long_is_answered_and_skipped(self):
        r = run("--batch", stdin="120 80 30\n" + "9" * 5000 + " 1 1\n50 50 50\n")
        self.assertEqual(r.returncode, 2)
        out = r.stdout.splitlines()
        self.assertEqual(out[1], "line 2: line too long (more than 4096 bytes)")
        self.assertTrue(out[2].startswith("equal "))

    def test_text_lines_and_errors(self):
        r = run("--batch", stdin="120 80 30\n1 2\n50 50 50\n")
        self.assertEqual(r.returncode, 2)
        out = r.stdout.splitlines()
        self.assertEqual(len(out), 3)
        self.assertTrue(out[0].startswith("lens 6.18038723237103"))
        self.assertTrue(out[1].startswith("line 2: "))
        self.assertTrue(out[2].startswith("equal "))


if __name__ == "__main__":
    unittest.main(verbosity=1)
