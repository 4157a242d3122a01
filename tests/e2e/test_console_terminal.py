#!/usr/bin/env python3
"""The terminal back end on a pseudo-terminal: rows are on the screen as they
are written (also while the program then blocks), alerts in the colours of the
scheme, cursor moves as CR plus a column move, the terminal's own colours at
every exit."""
import os
import select
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import Tally, drain_pty, start_on_pty  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
tally = Tally()
check = tally.named

RESET = b'\x1b[0m'
GREEN = b'\x1b[0;32;40m'


def start(args, cwd):
    env = {'PATH': '/usr/bin:/bin', 'TERM': 'xterm', 'HOME': cwd, 'TZ': 'UTC', 'LC_ALL': 'C'}
    return start_on_pty([PROGRAM] + args, cwd, env)


def read_for(master, seconds):
    out = b''
    deadline = time.time() + seconds
    while time.time() < deadline:
        r, _, _ = select.select([master], [], [], 0.05)
        if not r:
            continue
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
    return out


def finish(proc, master):
    return drain_pty(proc, master, idle=5, timeout=10)


def run(args, cwd):
    proc, master = start(args, cwd)
    return finish(proc, master)


with tempfile.TemporaryDirectory() as d:
    with open(os.path.join(d, 'a.txt'), 'w') as f:
        f.write('hello\n')
    # An output FIFO that nobody opens blocks the program: what it wrote
    # before must already be on the screen.
    os.mkfifo(os.path.join(d, 'pipe.prn'))
    proc, master = start(['/V', '/OFpipe.prn', 'A.TXT'], d)
    early = read_for(master, 1.0)
    check('rows are on the screen while the output blocks',
          b'Leaf-Buffer will be used.' in early, repr(early))
    proc.send_signal(signal.SIGINT)
    out, status = finish(proc, master)
    out = early + out
    check('abort while blocked: status 255', status == 255, str(status))
    check('abort while blocked: cleared row, message, terminal colours',
          out.endswith(b'\r' + b' ' * 79 + b'\rUser Abort!' + RESET), repr(out[-120:]))

    # Not found: blinking red alert and bell, then the terminal's own colours.
    for args, alert in ((['/OFout.prn', 'NONE.TXT'], b'\x1b[0;5;31;40m'),
                        (['/M', '/OFout.prn', 'NONE.TXT'], b'\x1b[0;5;97;40m')):
        out, status = run(args, d)
        check('not found %s: status 255' % args, status == 255, str(status))
        check('not found %s: alert colours, bell, line end, reset' % args,
              out.endswith(alert + b'*** File(s) not Found! ***\x07\r\n' + RESET), repr(out[-80:]))
        check('not found %s: starts in the normal colour' % args,
              out.startswith(GREEN if '/M' not in args else GREEN + RESET), repr(out[:40]))

    # The end row of a verbose run: column 1, 80 blanks, column 1, the text.
    out, status = run(['/V', '/OFout.prn', 'A.TXT'], d)
    check('verbose run: status 0', status == 0, str(status))
    check('verbose run: "Printed." over 80 blanks',
          out.endswith(b'\r' + b' ' * 80 + b'\r  Printed.\r\n' + RESET), repr(out[-120:]))
    check('verbose run: column moves are CR plus a move right', b'\r\x1b[13C' in out,
          repr(out[-300:]))

sys.exit(tally.summary())
