#!/usr/bin/env python3
"""lenscalc-cli tried as a hostile but realistic user would, as real
processes: one table of misuse cases, each the same for every command, and
signals in the middle of a batch through a pipe with a slow reader.
Usage: misuse_test.py LENSCALC_CLI"""
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

CLI = sys.argv.pop(1)


def run(args, stdin=b"", env=None, cwd=None):
    return subprocess.run([CLI, *args], input=stdin, capture_output=True, env=env, cwd=cwd)


# name, words, input, status, text on standard output, text on standard error
ROWS = [
    # One option rule for every command.
    ("options after the values, solver", ["area", "2", "1", "2.5", "--exact"], b"", 0,
     b"0.5224193020631073789\n", b""),
    ("options after the values, diagram", ["diagram", "120", "80", "30", "--json"], b"", 0,
     b'{"case":"lens"', b""),
    ("a negative value stays a value", ["area", "-1", "1", "1", "--exact"], b"", 2, b"",
     b"lenscalc-cli: the radii must be positive\n"),
    ("the same most jobs for the solver", ["--batch", "--jobs", "300"], b"area 2 1 2.5\n", 0,
     b" 0.522\n", b""),
    ("the same most jobs for diagram", ["diagram", "--batch", "--jobs", "300"], b"120 80 30\n", 0,
     b"lens ", b""),
    ("jobs past the most", ["diagram", "--batch", "--jobs", "1025"], b"", 2, b"",
     b"--jobs needs a whole number from 1 to 1024, not '1025'"),
    ("jobs in an exponent, diagram", ["diagram", "--batch", "--jobs", "1e1"], b"", 2, b"",
     b"not '1e1'"),
    ("jobs in hexadecimal, diagram", ["diagram", "--batch", "--jobs", "0x2"], b"", 2, b"",
     b"not '0x2'"),
    ("jobs without a batch, diagram", ["diagram", "--jobs", "2", "120", "80", "30"], b"", 2, b"",
     b"--jobs sets the threads of a --batch: add --batch"),
    ("hex without exact", ["--hex", "area", "2", "1", "2.5"], b"", 2, b"",
     b"--hex writes an --exact answer in hexadecimal: add --exact"),
    ("tolerance without exact", ["--tolerance", "1e-9", "distance", "2", "1", "1"], b"", 2, b"",
     b"--tolerance is for an --exact area: add --exact"),
    ("an option word is no file name", ["--svg", "--exact", "area", "2", "1", "2.5"], b"", 2, b"",
     b"--svg needs FILE, not the option word '--exact' (./--exact names a file so called)"),
    ("a diagram message shows an excerpt",
     ["diagram", "1\x1b[2J" + "9" * 1000, "80", "30"], b"", 2, b"",
     b"lenscalc-cli: SIZE1 '1\\x1b[2J" + b"9" * 35 + b"...' is not a number\n"),
    ("a folder name shows an excerpt",
     ["diagram", "--batch", "--out-dir", "no\x07such"], b"", 6, b"",
     b"lenscalc-cli: --out-dir 'no\\x07such' is not a folder\n"),
    # A step search that cannot end is said at once; the area at any scale.
    ("a search past its budget", ["--resolution", "0.1", "distance", "5e16", "5e16", "1"], b"",
     5, b"", b"the search would take about 1.0E18 steps, more than --max-steps 268435456: "
     b"--exact answers at once\n"),
    ("a batch line past its budget", ["--batch"], b"--resolution 0.1 distance 1e9 1e9 1\n", 5,
     b"the search would take about 2.0E10 steps", b""),
    ("half a unit circle on a huge circle's edge",
     ["--resolution", "0.0001", "area", "1e20", "1", "1e20"], b"", 0, b"1.5708\n", b""),
    ("the same far past the double range", ["area", "1e1700", "1", "1e1700"], b"", 0,
     b" 1.571\n", b""),
    # Input as Windows users write it.
    ("a batch saved as UTF-16", ["--batch"],
     "area 2 1 2.5\r\ndistance 2 1 0.522\r\n".encode("utf-16"), 0, b" 0.522\n 2.500\n", b""),
    ("a diagram batch saved as UTF-16", ["diagram", "--batch"],
     "Gr\u00f6\u00dfe,H\u00f6he 120 80 30\r\n".encode("utf-16"), 0, b"lens ", b""),
    ("a line at the limit ending in CRLF", ["--batch"],
     b"area 2 1 2.5" + b" " * 4084 + b"\r\n", 0, b" 0.522\n", b""),
    ("a line past the limit", ["--batch"], b"area 2 1 2.5" + b" " * 4085 + b"\n", 2,
     b"line 1: line too long (more than 4096 bytes)\n", b""),
]


class Misuse(unittest.TestCase):
    def test_table(self):
        for name, words, stdin, status, out, err in ROWS:
            with self.subTest(name):
                r = run(words, stdin)
                self.assertEqual(r.returncode, status, r.stderr)
                self.assertIn(out, r.stdout)
                self.assertIn(err, r.stderr)

    def test_the_default_jobs_follow_the_processors_this_process_may_use(self):
        if not hasattr(os, "sched_setaffinity"):
            self.skipTest("no processor affinity here")
        # With one processor there is no worker thread; the answers are the same.
        lines = b"".join(b"distance 2 1 0.%d\n" % i for i in range(1, 400))
        many = run(["--exact", "--batch"], lines).stdout
        one = subprocess.run(["taskset", "-c", "0", CLI, "diagram", "--batch"],
                             input=b"120 80 30\n", capture_output=True)
        self.assertEqual(one.returncode, 0)
        pinned = subprocess.run(["taskset", "-c", "0", CLI, "--exact", "--batch"], input=lines,
                                capture_output=True)
        self.assertEqual(pinned.stdout, many)
        for words in (["--exact", "--batch"], ["diagram", "--batch"]):
            threads = subprocess.run(
                ["taskset", "-c", "0", "sh", "-c",
                 'exec "$0" "$@" < /dev/null & p=$!; sleep 0.3; '
                 'ls /proc/$p/task 2>/dev/null | wc -l; kill $p 2>/dev/null; wait', CLI, *words],
                capture_output=True, text=True)
            self.assertIn(threads.stdout.strip(), ("0", "1"), words)

    def test_every_job_count_gives_the_same_bytes(self):
        lines = b"".join(b"--exact distance 2 1 0.%d\nradius2 1 1 0.%d\nbad\n" % (i, i)
                         for i in range(1, 3000))
        sizes = b"".join(b"S%d,T %d %d %d\n" % (i, 100 + i, 50 + i % 40, i % 45)
                         for i in range(2000))
        for words, stdin in ((["--batch"], lines), (["diagram", "--batch", "--json"], sizes)):
            one = run([*words, "--jobs", "1"], stdin)
            for jobs in ("2", "7", "64"):
                many = run([*words, "--jobs", jobs], stdin)
                self.assertEqual(many.stdout, one.stdout, (words, jobs))
                self.assertEqual(many.returncode, one.returncode)


def caught(pid, sig, limit=20.0):
    """Waits until the process has its handler for the signal (SigCgt)."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        try:
            with open("/proc/%d/status" % pid) as f:
                for line in f:
                    if line.startswith("SigCgt:") and int(line.split()[1], 16) >> (sig - 1) & 1:
                        return
        except OSError:
            return
        time.sleep(0.01)


class Signals(unittest.TestCase):
    """A signal in the middle of a batch whose answers go to a slow reader."""

    def stop_batch(self, words, stdin_path, sig):
        with open(stdin_path, "rb") as problems:
            p = subprocess.Popen([CLI, *words], stdin=problems, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
        got = []

        def slow_reader():
            time.sleep(0.4)
            got.append(p.stdout.read())

        reader = threading.Thread(target=slow_reader)
        reader.start()
        caught(p.pid, sig)
        time.sleep(0.1)
        p.send_signal(sig)
        reader.join(60)
        p.wait(60)
        err = p.stderr.read()
        p.stdout.close()
        p.stderr.close()
        return p.returncode, got[0], err

    def test_whole_lines_and_the_signals_status(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "problems.txt")
            with open(path, "w") as f:
                for i in range(600000):
                    f.write("--exact distance 2 1 1.%d\n" % (i % 997 + 1))
            for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
                for jobs in ("1", "4"):
                    with self.subTest(signal=sig, jobs=jobs):
                        status, out, _ = self.stop_batch(["--batch", "--jobs", jobs], path, sig)
                        self.assertEqual(status, 128 + sig)
                        self.assertTrue(out.endswith(b"\n"), out[-40:])
                        self.assertLess(out.count(b"\n"), 600000, "the batch stopped early")
                        for line in out.splitlines():
                            float(line)  # every line whole

    def test_a_diagram_batch_leaves_no_temporary_file(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "sizes.txt")
            with open(path, "w") as f:
                for i in range(3000):
                    f.write("%d %d %d\n" % (100 + i, 80, i % 70))
            pics = os.path.join(work, "pics")
            os.mkdir(pics)
            status, out, _ = self.stop_batch(
                ["diagram", "--batch", "--out-dir", pics, "--format", "svg,png"], path,
                signal.SIGINT)
            self.assertEqual(status, 128 + signal.SIGINT)
            self.assertEqual([n for n in os.listdir(pics) if n.startswith(".")], [])
            self.assertTrue(out == b"" or out.endswith(b"\n"))


if __name__ == "__main__":
    unittest.main()
