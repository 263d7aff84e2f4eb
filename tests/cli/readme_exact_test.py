"""The examples of the README's "Exact mode" section, run as they stand.

Every line "$ lenscalc-cli ..." of the section's first code block is run with
the program under test, and what it writes (standard output, then standard
error) must be the lines that follow it, up to the next command.
"""
import pathlib
import shlex
import subprocess
import sys
import unittest

PROGRAM = sys.argv.pop(1)
README = pathlib.Path(sys.argv.pop(1))


def examples():
    text = README.read_text(encoding="utf-8")
    section = text.split("\n## Exact mode\n", 1)[1].split("\n## ", 1)[0]
    block = section.split("```\n", 2)[1]
    found = []
    for line in block.splitlines():
        if line.startswith("$ lenscalc-cli "):
            found.append((line[2:], []))
        elif found:
            found[-1][1].append(line)
    return found


class ExactModeExamples(unittest.TestCase):
    def test_the_examples_print_what_they_show(self):
        cases = examples()
        self.assertGreater(len(cases), 10)
        for command, shown in cases:
            with self.subTest(command=command):
                words = shlex.split(command)[1:]
                r = subprocess.run([PROGRAM] + words, capture_output=True, text=True)
                self.assertEqual((r.stdout + r.stderr).splitlines(), shown)


if __name__ == "__main__":
    unittest.main()
