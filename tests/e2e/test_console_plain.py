#!/usr/bin/env python3
"""Console without colour: NO_COLOR or TERM=dumb on a terminal, and any pipe.
(Colours on a terminal: test_screen_colours.py.)"""
import os
import pty
import select
import subprocess
import sys
import tempfile
import time

from e2e_support import Tally

PROGRAM = os.path.abspath(sys.argv[1])
tally = Tally()
check = tally.named


def run_pty(args, env_extra=None, timeout=10):
    """Runs the program on a pseudo-terminal; returns (bytes, status)."""
    env = {'PATH': '/usr/bin:/bin', 'TERM': 'xterm', 'HOME': '/tmp'}
    env.update(env_extra or {})
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(tempfile.gettempdir())
        os.execve(PROGRAM, [PROGRAM] + args, env)
    out = b''
    deadline = time.time() + timeout
    while time.time() < deadline:
        r, _, _ = select.select([fd], [], [], 0.2)
        if r:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    return out, os.waitstatus_to_exitcode(status)


def run_pipe(args, env_extra=None):
    env = {'PATH': '/usr/bin:/bin', 'TERM': 'xterm', 'HOME': '/tmp'}
    env.update(env_extra or {})
    p = subprocess.run([PROGRAM] + args, env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                       cwd=tempfile.gettempdir(), timeout=10)
    return p.stdout, p.returncode


# NO_COLOR and TERM=dumb: no colour sequences at all.
for env in ({'NO_COLOR': '1'}, {'TERM': 'dumb'}):
    out, status = run_pty(['/?'], env)
    check('no colour with %s' % env, b'\x1b[' not in out and status == 0, repr(out[:120]))

# A pipe never sees an escape byte, even for an alert in blinking red.
for args in (['/?'], ['/I'], ['/HI1B'], ['/X'], ['/OFx.prn', 'NOSUCH.TXT']):
    out, status = run_pipe(args)
    check('no escape byte on a pipe for %s' % args, b'\x1b' not in out, repr(out[:120]))

# Standard output left non-blocking by whoever opened it: a slow reader must
# still get every row, none dropped when the pipe is full.
with tempfile.TemporaryDirectory() as d:
    for i in range(1500):
        with open(os.path.join(d, 'f%04d.txt' % i), 'w') as f:
            f.write('x\n')
    env = {'PATH': '/usr/bin:/bin', 'HOME': d, 'TZ': 'UTC'}
    args = [PROGRAM, '/V', '/OFNUL', '*.TXT']
    ref = subprocess.run(args, cwd=d, env=env, stdout=subprocess.PIPE,
                         stdin=subprocess.DEVNULL, timeout=60).stdout
    r, w = os.pipe()
    os.set_blocking(w, False)
    p = subprocess.Popen(args, cwd=d, env=env, stdout=w, stdin=subprocess.DEVNULL)
    os.close(w)
    time.sleep(1.0)
    out = b''
    while True:
        chunk = os.read(r, 65536)
        if not chunk:
            break
        out += chunk
    os.close(r)
    p.wait(timeout=60)
    check('non-blocking pipe: every row arrives', len(ref) > 65536 and out == ref,
          '%d of %d bytes' % (len(out), len(ref)))

sys.exit(tally.summary())
