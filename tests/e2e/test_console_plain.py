#!/usr/bin/env python3
"""Console without colour: NO_COLOR or TERM=dumb on a terminal, and any pipe:
no escape byte, the final rows, the prompt before a read, control characters
as stand-ins, and a closed standard output that cannot take the print.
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

# TERM=dumb is the plain back end: the final rows, as a pipe gets them.
with tempfile.TemporaryDirectory() as d:
    with open(os.path.join(d, 'a.txt'), 'w') as f:
        f.write('line\n' * 200)
    env = {'PATH': '/usr/bin:/bin', 'HOME': d, 'TZ': 'UTC', 'TERM': 'dumb'}
    args = [PROGRAM, '/V', '/OFout.prn', 'A.TXT']
    piped = subprocess.run(args, cwd=d, env=env, stdout=subprocess.PIPE,
                           stdin=subprocess.DEVNULL, timeout=30).stdout
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(d)
        os.execve(PROGRAM, args, env)
    shown = b''
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    os.waitpid(pid, 0)
    os.close(fd)
    check('TERM=dumb: no escape byte, the rows of a pipe',
          b'\x1b' not in shown and shown.replace(b'\r\n', b'\n') == piped,
          repr(shown[-200:]))

    # The prompt is seen in a pipe before the reply is typed.
    p = subprocess.Popen([PROGRAM, '/IFCON', '/OFout.prn'], cwd=d, env=env,
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    r, _, _ = select.select([p.stdout], [], [], 5)
    early = os.read(p.stdout.fileno(), 100) if r else b''
    p.stdin.write(b'A.TXT\n\n')
    p.stdin.close()
    rest = p.stdout.read()
    p.wait(timeout=10)
    check('the prompt shows in a pipe before any reply', early == b'Additional Parameters ',
          repr(early))
    check('the reply ends the prompt\'s row', p.returncode == 0 and
          early + rest == b'Additional Parameters \nAdditional Parameters \n', repr(early + rest))

    # A file name from an input file, echoed by /V: its escape a stand-in.
    with open(os.path.join(d, 'names.lst'), 'wb') as f:
        f.write(b'esc\x1b[2J.txt\n')
    out = subprocess.run([PROGRAM, '/V', '/OFout.prn', '/IFnames.lst'], cwd=d, env=env,
                         stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=30).stdout
    check('a file name\'s escape shows as ^[ in the /V echo',
          b'\x1b' not in out and b' ESC^[[2J.TXT\n' in out, repr(out))

    # Standard output closed at start and the print going there: the open
    # fails, nothing is printed into the void.
    for target, status, err in (
            ('/OFCON', 255, b'*** Error on Device Open! <CON> ***\x07\n 75=ErrNbr 0=ErrLin\n'
                            b'Tried standard output: Bad file descriptor.\n'),
            ('/OFout.prn', 0, b'')):
        p = subprocess.run(['/bin/sh', '-c', 'exec "$0" "$1" A.TXT >&-', PROGRAM, target],
                           cwd=d, env=env, stdin=subprocess.DEVNULL, stderr=subprocess.PIPE,
                           timeout=30)
        check('standard output closed, %s: status %d' % (target, status),
              p.returncode == status and p.stderr == err, '%d %r' % (p.returncode, p.stderr))

sys.exit(tally.summary())
