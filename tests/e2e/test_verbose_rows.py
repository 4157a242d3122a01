#!/usr/bin/env python3
"""The verbose console rows of whole runs, read through the plain console.

The first rows (program path, leaf-buffer estimate) depend on where the
program lives, so each case compares the rows from the first-pass caption on.
Usage: test_verbose_rows.py PROGRAM
"""
import os
import shutil
import subprocess
import sys
import tempfile

from e2e_support import run_table

CASES = [
    ("isolate leaves, two files in one directory",
     "/V /IL /D /H131 /H232 /WC30 /DL20 A.TXT LONGER.DOC",
     {"A.TXT": b"one\ntwo\n\fthree\n", "LONGER.DOC": b"x\n"},
     ["  Producing Leaf-files...",
      "{dir}/",
      "A.TXT           1=Leaf 2=Side   2=Page   2=Line    1=Avg    2=Max",
      "LONGER.DOC      2=Leaf 1=Side   1=Page   2=Line    1=Avg    1=Max",
      "  Leaf-file(s) generated.",
      "  Printing Leaf-files <Leaf1-2 Side1-2>...",
      "  Leaf-file(s) Printed.",
      ""]),
    ("reversed single sides, one row per file",
     "/V /RLO /HF0 /WC30 /DL20 A.TXT B.TXT",
     {"A.TXT": b"a\n" * 25 + b"\f" + b"b\n" * 5, "B.TXT": b"c\n"},
     ["  Producing Leaf-files...",
      "{dir}/",
      "A.TXT           3=Leaf 1=Side   3=Page   4=Line   15=Avg   25=Max",
      "B.TXT           4=Leaf 1=Side   1=Page   0=Line    1=Avg    1=Max",
      "  Leaf-file(s) generated.",
      "  Printing Leaf-files <Leaf4-1 Side1-1>...",
      "  Leaf-file(s) Printed.",
      ""]),
    ("direct, a new directory row per directory",
     "/V /R /WC30 /DL20 *.*",
     {"chapter-one.text": b"one\n", "sub/B.TXT": b"x\n"},
     ["  Printing...",
      "{dir}/",
      "chapter-one.text    1=Leaf 1=Side   1=Page   2=Line    1=Avg    1=Max",
      "{dir}/sub/",
      "B.TXT           2=Leaf 1=Side   1=Page   2=Line    1=Avg    1=Max",
      "  Printed.",
      ""]),
    ("a name without extension is shown without a dot",
     "/V /WC30 /DL20 Makefile",
     {"Makefile": b"all:\n"},
     ["  Printing...",
      "{dir}/",
      "Makefile        1=Leaf 1=Side   1=Page   2=Line    1=Avg    1=Max",
      "  Printed.",
      ""]),
]


def run_case(program, options, files, expected):
    d = os.path.realpath(tempfile.mkdtemp(prefix="vorlane-verbose-"))
    try:
        for name, data in files.items():
            os.makedirs(os.path.dirname(os.path.join(d, name)), exist_ok=True)
            with open(os.path.join(d, name), "wb") as f:
                f.write(data)
        proc = subprocess.run([program] + options.split() + ["/OFOUT.PRN"], cwd=d,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=60,
                              env={"PATH": os.environ.get("PATH", "/bin"), "TZ": "UTC"})
        rows = proc.stdout.decode("latin-1").split("\n")
        want = [r.replace("{dir}", d) for r in expected]
        problems = []
        if proc.returncode != 0:
            problems.append("status %d" % proc.returncode)
        if want[0] not in rows:
            problems.append("no caption row in %r" % rows)
        elif rows[rows.index(want[0]):] != want:
            problems.append("rows %r" % rows[rows.index(want[0]):])
        return problems
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main():
    return run_table(CASES, run_case)


if __name__ == "__main__":
    sys.exit(main())
