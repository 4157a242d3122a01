#!/usr/bin/env python3
"""The user abort: SIGINT (Ctrl+C) while the program waits ends it with
"User Abort!" without a line break, status 255; with /ND the temporary files
stay."""
import os
import signal
import subprocess
import sys
import tempfile
import time

from e2e_support import Tally

PROGRAM = os.path.abspath(sys.argv[1])
tally = Tally()
check = tally.named


def start(args, cwd, stdin=subprocess.DEVNULL):
    env = {'PATH': '/usr/bin:/bin', 'HOME': cwd, 'TZ': 'UTC'}
    return subprocess.Popen([PROGRAM] + args, cwd=cwd, env=env, stdin=stdin,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def interrupt(proc, after, sig=signal.SIGINT):
    time.sleep(after)
    proc.send_signal(sig)
    out, err = proc.communicate(timeout=10)
    return out, err, proc.returncode


def aborted(out):
    return out.endswith(b'User Abort!') and not out.endswith(b'\n')


with tempfile.TemporaryDirectory() as d:
    # Waiting at the "Additional Parameters " prompt of an input file CON.
    p = start(['/IFCON', '/OFout.prn'], d, stdin=subprocess.PIPE)
    out, err, status = interrupt(p, 0.5)
    check('abort at the prompt: status 255', status == 255, str(status))
    check('abort at the prompt: message without line break', aborted(out), repr(out[-60:]))
    # The abort clears the prompt's row: the row ends as "User Abort!" alone.
    check('abort at the prompt: the prompt row is overwritten', out == b'User Abort!', repr(out))

with tempfile.TemporaryDirectory() as d:
    # Writing into a FIFO that nobody reads: the open blocks until the abort.
    with open(os.path.join(d, 'a.txt'), 'w') as f:
        f.write('hello\n' * 1000)
    os.mkfifo(os.path.join(d, 'pipe.prn'))
    p = start(['/OFpipe.prn', '/ND', 'A.TXT'], d)
    out, err, status = interrupt(p, 0.5)
    check('abort on a blocked output: status 255', status == 255, str(status))
    check('abort on a blocked output: message', aborted(out), repr(out[-60:]))
    check('abort leaves the list file', os.path.exists(os.path.join(d, 'VORLANE.$$$')),
          str(os.listdir(d)))

with tempfile.TemporaryDirectory() as d:
    # SIGTERM is served the same way.
    p = start(['/IFCON'], d, stdin=subprocess.PIPE)
    out, err, status = interrupt(p, 0.5, signal.SIGTERM)
    check('SIGTERM: status 255 and message', status == 255 and aborted(out), repr(out[-60:]))

with tempfile.TemporaryDirectory() as d:
    # Standard output is a pipe nobody reads: the console write blocks, and
    # the abort must still end the run.
    for i in range(1500):
        with open(os.path.join(d, 'f%04d.txt' % i), 'w') as f:
            f.write('x\n')
    r, w = os.pipe()
    env = {'PATH': '/usr/bin:/bin', 'HOME': d, 'TZ': 'UTC'}
    p = subprocess.Popen([PROGRAM, '/V', '/OFNUL', '*.TXT'], cwd=d, env=env,
                         stdin=subprocess.DEVNULL, stdout=w, stderr=subprocess.DEVNULL)
    os.close(w)
    time.sleep(1.0)
    p.send_signal(signal.SIGTERM)
    try:
        status = p.wait(timeout=5)
    except subprocess.TimeoutExpired:
        p.kill()
        status = p.wait()
        status = 'still running'
    os.close(r)
    check('abort while the console blocks: status 255', status == 255, str(status))

sys.exit(tally.summary())
