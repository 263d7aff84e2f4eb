#!/usr/bin/env python3
"""Every shell example of the README and of docs/*.md prints what it shows.

An example is a ```sh block. In it a line starting "$ " is a command, and the
lines after it, up to the next "$ " or the end of the block, are what the
command writes (standard output and standard error as a terminal shows them,
in the order written). A block without a "$ " line is a listing of commands
to type and is not run; a block whose fence follows the line
"<!-- not run -->" is not run either (a coprocess, say). Each block runs in
a temporary folder of its own, its commands one after another through bash,
with the program under test first on PATH as lenscalc-cli, so pipes,
redirections and files written by one command and read by the next work as
they do for a reader.

Usage: doc_examples_test.py LENSCALC_CLI SOURCE_DIR
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

CLI = pathlib.Path(sys.argv.pop(1)).resolve()
SOURCE = pathlib.Path(sys.argv.pop(1)).resolve()
NOT_RUN = "<!-- not run -->"
FENCE = re.compile(r"^```(\S*)\s*$")


class Example:
    def __init__(self, document, line, command):
        self.document = document
        self.line = line
        self.command = command
        self.shown = []

    def where(self):
        return f"{self.document}:{self.line}: $ {self.command}"


def blocks(document, text):
    """The runnable blocks of a Markdown text, each a list of examples."""
    lines = text.splitlines()
    found = []
    i = 0
    while i < len(lines):
        fence = FENCE.match(lines[i])
        if not fence:
            i += 1
            continue
        language = fence.group(1)
        skipped = i > 0 and lines[i - 1].strip() == NOT_RUN
        start = i + 1
        i = start
        while i < len(lines) and not lines[i].startswith("```"):
            i += 1
        body = lines[start:i]
        i += 1
        if language != "sh" or skipped or not any(l.startswith("$ ") for l in body):
            continue
        examples = []
        for number, line in enumerate(body, start + 1):
            if line.startswith("$ "):
                examples.append(Example(document, number, line[2:]))
            elif examples:
                examples[-1].shown.append(line)
            else:
                raise ValueError(f"{document}:{number}: text before the block's first command")
        found.append(examples)
    return found


def run_block(examples, environment):
    """Runs one block's examples in a fresh folder: (example, printed) pairs."""
    folder = tempfile.mkdtemp(prefix="lenscalc-doc-")
    try:
        results = []
        for example in examples:
            r = subprocess.run(["bash", "-c", example.command], cwd=folder, env=environment,
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, timeout=120)
            results.append((example, r.stdout.decode("utf-8", "replace").splitlines()))
        return results
    finally:
        shutil.rmtree(folder)


def environment():
    bin_dir = tempfile.mkdtemp(prefix="lenscalc-doc-bin-")
    os.symlink(CLI, os.path.join(bin_dir, "lenscalc-cli"))
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""), LC_ALL="C.UTF-8")
    return bin_dir, env


def documents():
    return [SOURCE / "README.md"] + sorted((SOURCE / "docs").glob("*.md"))


class DocumentExamples(unittest.TestCase):
    def setUp(self):
        self.bin_dir, self.env = environment()

    def tearDown(self):
        shutil.rmtree(self.bin_dir)

    def test_every_example_prints_what_it_shows(self):
        for path in documents():
            name = str(path.relative_to(SOURCE))
            for examples in blocks(name, path.read_text(encoding="utf-8")):
                for example, printed in run_block(examples, self.env):
                    with self.subTest(example=example.where()):
                        self.assertEqual(printed, example.shown)

    def test_the_readme_has_examples_to_run(self):
        # A change of the block syntax that hid every example would pass the test above.
        found = blocks("README.md", (SOURCE / "README.md").read_text(encoding="utf-8"))
        commands = [e.command for block in found for e in block]
        self.assertTrue(any(c.startswith("lenscalc-cli ") for c in commands), commands)
        self.assertTrue(any("| lenscalc-cli" in c for c in commands), commands)


class Harness(unittest.TestCase):
    """The reading and the comparison on small documents of their own."""

    def setUp(self):
        self.bin_dir, self.env = environment()

    def tearDown(self):
        shutil.rmtree(self.bin_dir)

    def outcomes(self, text):
        return [(e.shown, printed) for block in blocks("t.md", text)
                for e, printed in run_block(block, self.env)]

    def test_a_changed_output_is_a_difference(self):
        right = "```sh\n$ lenscalc-cli area 2 1 2.5\n 0.522\n```\n"
        [(shown, printed)] = self.outcomes(right)
        self.assertEqual(shown, printed)
        [(shown, printed)] = self.outcomes(right.replace("0.522", "0.523"))
        self.assertNotEqual(shown, printed)
        [(shown, printed)] = self.outcomes(right.replace(" 0.522", "0.522"))
        self.assertNotEqual(shown, printed, "the leading space counts")

    def test_files_pipes_and_standard_error_as_a_terminal_shows_them(self):
        text = ("```sh\n"
                "$ lenscalc-cli --svg lens.svg area 2 1 2.5\n 0.522\n"
                "$ head -c 5 lens.svg; echo\n<?xml\n"
                "$ printf 'area 2 1 2.5\\nx\\n' | lenscalc-cli --batch\n"
                " 0.522\nline 2: unknown command 'x' (see --help)\n"
                "```\n")
        for shown, printed in self.outcomes(text):
            self.assertEqual(shown, printed)

    def test_blocks_not_run(self):
        text = ("```\n$ lenscalc-cli area 2 1 2.5\nwrong\n```\n"
                "<!-- not run -->\n```sh\n$ lenscalc-cli area 2 1 2.5\nwrong\n```\n"
                "```sh\nscripts/test   # a listing\n```\n")
        self.assertEqual(blocks("t.md", text), [])

    def test_text_before_the_first_command_is_refused(self):
        with self.assertRaises(ValueError):
            blocks("t.md", "```sh\n 0.522\n$ lenscalc-cli area 2 1 2.5\n```\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
