#!/usr/bin/env python3
"""Scale runs, too slow for CI: a 1 GB input, a 100 MB single line and
10,000 input files. Each must complete with status 0 and print at least as
many lines as its input holds (the printer is a command counting them); the
script prints the wall time and the peak resident memory of each run and
fails when memory grows with the input instead of the longest line.

Needs GNU time (/usr/bin/time) for the peak RSS.

Usage: scale_run.py PROGRAM [--quick] [--keep]
  --quick  one tenth of every size (a smoke test of the script itself)
  --keep   leave the generated inputs in the scratch directory
"""
import os
import shutil
import subprocess
import sys
import tempfile

# Memory may hold the longest line (a few copies of it) and one leaf, never
# the file: the limit is a base plus a multiple of the longest line.
BASE_MB = 64
LINE_COPIES = 3


def peak_rss(program, args, cwd):
    """Runs the program under GNU time (its console in console.log), the
    printer a command that counts the lines it receives; returns the status,
    the wall time [s], the peak RSS [MB] and the lines printed."""
    stats = os.path.join(cwd, 'time.txt')
    counted = os.path.join(cwd, 'lines.txt')
    with open(os.path.join(cwd, 'console.log'), 'wb') as log:
        proc = subprocess.run(['/usr/bin/time', '-f', '%e %M', '-o', stats, program,
                               '/OFLPT1:'] + args,
                              cwd=cwd, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                              env={'PATH': '/usr/bin:/bin', 'TZ': 'UTC',
                                   'LPT1': '|wc -l > "%s"' % counted})
    with open(stats) as f:
        took, kb = f.read().split()[-2:]
    with open(counted) as f:
        lines = int(f.read().split()[0])
    return proc.returncode, float(took), int(kb) / 1024.0, lines


def write_big(path, total, line):
    chunk = line * max(1, (1 << 22) // len(line))
    written = 0
    with open(path, 'wb') as f:
        while written < total:
            piece = chunk[:total - written]
            f.write(piece)
            written += len(piece)


def main():
    program = os.path.abspath(sys.argv[1])
    scale = 10 if '--quick' in sys.argv else 1
    work = tempfile.mkdtemp(prefix='vorlane-scale-')
    failed = 0
    try:
        cases = []
        big = os.path.join(work, 'big')
        os.mkdir(big)
        line = b'The quick brown fox jumps over the lazy dog; pack my box with five dozen jugs.\r\n'
        size = (1 << 30) // scale
        write_big(os.path.join(big, 'BIG.TXT'), size, line)
        big_lines = size // len(line)
        cases.append(('1 GB input, 80-byte lines', big, ['BIG.TXT'], 0, big_lines))
        cases.append(('1 GB input, 3x3 pages a side', big,
                      ['/WP3', '/DP3', '/WC240', '/DL210', 'BIG.TXT'], 0, big_lines // 3))
        cases.append(('1 GB input, 2x2 duplex leaf files', big,
                      ['/IL', '/WP2', '/DP2', '/WC160', '/DL124', '/D', '/H11B', '/H21C',
                       'BIG.TXT'], 0, big_lines // 2))
        single = os.path.join(work, 'single')
        os.mkdir(single)
        line_mb = 100 / scale
        write_big(os.path.join(single, 'LINE.TXT'), (100 << 20) // scale, b'word ')
        rows = (100 << 20) // scale // 80
        cases.append(('100 MB single line', single, ['LINE.TXT'], line_mb, rows))
        cases.append(('100 MB single line, /2C /AL', single, ['/2C', '/AL', 'LINE.TXT'],
                      line_mb, rows))
        many = os.path.join(work, 'many')
        os.mkdir(many)
        for i in range(10000 // scale):
            with open(os.path.join(many, 'F%05d.TXT' % i), 'wb') as f:
                f.write(b'file %d\r\nsecond line\r\n' % i)
        cases.append(('10,000 input files', many, ['*.TXT'], 0, 2 * (10000 // scale)))
        print('%-36s %6s %9s %9s %6s %10s %10s' % ('case', 'status', 'time [s]', 'RSS [MB]',
                                                    'limit', 'lines out', 'at least'))
        for name, cwd, args, longest_mb, least in cases:
            code, took, rss, lines = peak_rss(program, args, cwd)
            limit = BASE_MB + LINE_COPIES * longest_mb
            bad = code != 0 or rss > limit or lines < least
            failed += bad
            print('%-36s %6d %9.1f %9.1f %6.0f %10d %10d%s' % (
                name, code, took, rss, limit, lines, least, '  FAIL' if bad else ''))
            sys.stdout.flush()
    finally:
        if '--keep' in sys.argv:
            print('inputs kept in', work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    print('%d passed, %d failed' % (len(cases) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
