#!/usr/bin/env python3
"""With /ND every leaf file stays behind, holding exactly what was printed.

The list file and the capture file also stay with /ND; they hold the absolute
run directory, so this is a script rather than golden files.
Usage: test_leaf_files_kept.py PROGRAM
"""
import os
import shutil
import subprocess
import sys
import tempfile

from e2e_support import run_table

SIX_PAGES = b"P1\n\fP2\n\fP3\n\fP4\n\fP5\n\fP6\n"
THREE_PAGES = b"P1\n\fP2\n\fP3\n"
GEOMETRY = "/WC30 /DL20 /HF0"

CASES = [
    ("duplex, every side kept", "/D /H131 /H232 /IL /ND", SIX_PAGES,
     b"\r1P1\r\n2P2\r\n\f1P3\r\n2P4\r\n\f1P5\r\n2P6\r\n\f",
     {"VOR00001.$$1": b"1P1\r\n", "VOR00001.$$2": b"2P2\r\n\f",
      "VOR00002.$$1": b"1P3\r\n", "VOR00002.$$2": b"2P4\r\n\f",
      "VOR00003.$$1": b"1P5\r\n", "VOR00003.$$2": b"2P6\r\n\f"}),
    ("leaves before /LB are empty files", "/LB2 /IL /ND", THREE_PAGES,
     b"\rP2\r\n\fP3\r\n\f",
     {"VOR00001.$$1": b"", "VOR00002.$$1": b"P2\r\n\f", "VOR00003.$$1": b"P3\r\n\f"}),
    ("missing back side of the last leaf is one form feed", "/S1 /IL /ND", THREE_PAGES,
     b"\rP1\r\n\fP3\r\n\f",
     {"VOR00001.$$1": b"P1\r\n\f", "VOR00002.$$1": b"P3\r\n\f", "VOR00002.$$2": b"\f"}),
    ("reversed, kept", "/S2 /RLO /ND", SIX_PAGES,
     b"\rP6\r\n\fP4\r\n\fP2\r\n\f",
     {"VOR00001.$$2": b"P2\r\n\f", "VOR00002.$$2": b"P4\r\n\f", "VOR00003.$$2": b"P6\r\n\f"}),
]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run_case(program, options, text, printed, leaf_files):
    d = tempfile.mkdtemp(prefix="vorlane-kept-")
    try:
        with open(os.path.join(d, "A.TXT"), "wb") as f:
            f.write(text)
        args = [program] + GEOMETRY.split() + options.split() + ["/OFOUT.PRN", "A.TXT"]
        proc = subprocess.run(args, cwd=d, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=60,
                              env={"PATH": os.environ.get("PATH", "/bin"), "TZ": "UTC"})
        problems = []
        if proc.returncode != 0:
            problems.append("status %d" % proc.returncode)
        if read(os.path.join(d, "OUT.PRN")) != printed:
            problems.append("printed %r" % read(os.path.join(d, "OUT.PRN")))
        found = {n: read(os.path.join(d, n)) for n in os.listdir(d) if n.startswith("VOR0")}
        if found != leaf_files:
            problems.append("leaf files %r" % found)
        if not os.path.exists(os.path.join(d, "VORLANE.$$$")):
            problems.append("the list file was deleted")
        return problems
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main():
    return run_table(CASES, run_case)


if __name__ == "__main__":
    sys.exit(main())
