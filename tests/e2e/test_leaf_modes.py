#!/usr/bin/env python3
"""Direct printing and isolate-leaves printing give the same bytes.

With CR LF line ends and control strings without a CR byte, printing the leaf
files after the first pass must reproduce exactly what direct mode sends, apart
from the CR that goes before the init bytes in direct mode and after them when
leaf files are printed. Usage: test_leaf_modes.py PROGRAM
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from e2e_support import run_table

TEXT_A = (b"Title\r\n\r\n"
          + b"\tIndented line with a tab and enough words to be cut at a blank somewhere.\r\n"
          + b"".join(b"line %d of the first file\r\n" % i for i in range(1, 70))
          + b"\fAfter a form feed\r\n\r\n\r\nthree blank lines above\r\n")
TEXT_B = b"".join(b"b%03d " % i + b"x" * (i % 50) + b"\n" for i in range(1, 120))

OPTION_SETS = [
    "/HF0",
    "/HF3 /WP2 /DP2 /D /H11B45 /H21B46",
    "/HF4 /B /D /H131 /H232 /WP2",
    "/HF2 /S1 /WP2 /IF",
    "/HF1 /S2 /ML5 /MT2 /MB3",
    "/HF0 /LB2 /LE3 /D /H131 /H232 /DL30",
    "/HF4 /B2U /AL /2L /WC60",
    "/HF0 /HI1B40 /HR1B45 /WC100 /WP3 /CV:: /RMO",
]

# The clock may tick between the two runs.
TIME = re.compile(rb"\d\d:\d\d:\d\d|\d\d/\d\d/\d\d")


def run_both(program, options):
    """Both modes in one directory, so that the headers name the same paths."""
    d = tempfile.mkdtemp(prefix="vorlane-modes-")
    try:
        with open(os.path.join(d, "A.TXT"), "wb") as f:
            f.write(TEXT_A)
        with open(os.path.join(d, "B.TXT"), "wb") as f:
            f.write(TEXT_B)
        results = []
        for extra in ([], ["/IL"]):
            args = [program] + options.split() + extra + ["/OFOUT.PRN", "A.TXT", "B.TXT"]
            proc = subprocess.run(args, cwd=d, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, timeout=60,
                                  env={"PATH": os.environ.get("PATH", "/bin"), "TZ": "UTC"})
            with open(os.path.join(d, "OUT.PRN"), "rb") as f:
                out = f.read()
            left = sorted(n for n in os.listdir(d) if n.startswith("VOR"))
            results.append((proc.returncode, out, left))
        return results
    finally:
        shutil.rmtree(d, ignore_errors=True)


def run_case(program, options):
    init = b"\x1b@" if "/HI1B40" in options else b""
    (s1, direct, _), (s2, isolated, left) = run_both(program, options)
    problems = []
    if s1 != 0 or s2 != 0:
        problems.append("status %d / %d" % (s1, s2))
    if not direct.startswith(b"\r" + init) or not isolated.startswith(init + b"\r"):
        problems.append("unexpected start: %r / %r" % (direct[:8], isolated[:8]))
    if TIME.sub(b"#", direct[1 + len(init):]) != TIME.sub(b"#", isolated[len(init) + 1:]):
        problems.append("bodies differ (%d / %d bytes)" % (len(direct), len(isolated)))
    if len(direct) < 100:
        problems.append("suspiciously little output: %r" % direct)
    if left:
        problems.append("files left behind: %s" % left)
    return problems


def main():
    # Each option set names its own row.
    return run_table([(options, options) for options in OPTION_SETS], run_case)


if __name__ == "__main__":
    sys.exit(main())
