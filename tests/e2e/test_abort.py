#!/usr/bin/env python3
"""The user abort on a pipe: SIGINT (Ctrl+C), SIGTERM and SIGHUP while the
program waits end it with the row in progress kept, "User Abort!" on the row
below and a line break, and then by that same signal, so that the shell sees
130, 143 or 129 and a script or loop stops. (On a terminal:
test_console_terminal.py.)"""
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


def env_for(cwd, **extra):
    env = {'PATH': '/usr/bin:/bin', 'HOME': cwd, 'TZ': 'UTC'}
    env.update(extra)
    return env


def start(args, cwd, stdin=subprocess.DEVNULL, **env):
    return subprocess.Popen([PROGRAM] + args, cwd=cwd, env=env_for(cwd, **env), stdin=stdin,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def interrupt(proc, after, sig=signal.SIGINT):
    time.sleep(after)
    proc.send_signal(sig)
    out, err = proc.communicate(timeout=10)
    return out, err, proc.returncode


with tempfile.TemporaryDirectory() as d:
    # Waiting at the "Additional Parameters " prompt of an input file CON:
    # the prompt is out before the wait, the message goes below it.
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        p = start(['/IFCON', '/OFout.prn'], d, stdin=subprocess.PIPE)
        out, err, status = interrupt(p, 0.5, sig)
        check('abort at the prompt by %s: ended by the signal' % sig.name, status == -sig,
              str(status))
        check('abort at the prompt by %s: the prompt row, then the message' % sig.name,
              out == b'Additional Parameters \nUser Abort!\n', repr(out))

    # The status a shell sees: 128 + the signal. (The output's open waits
    # for a reader of the FIFO that never comes.)
    with open(os.path.join(d, 'a.txt'), 'w') as f:
        f.write('hello\n')
    os.mkfifo(os.path.join(d, 'wait.prn'))
    for sig, shown in ((signal.SIGINT, b'130'), (signal.SIGTERM, b'143'), (signal.SIGHUP, b'129')):
        script = '"$0" /OFwait.prn a.txt & pid=$!; sleep 0.5; kill -%s $pid; wait $pid; echo $?'
        p = subprocess.run(['/bin/sh', '-c', script % sig.name[3:], PROGRAM], cwd=d,
                           env=env_for(d), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=20)
        check('the shell sees %s after %s' % (shown.decode(), sig.name),
              p.stdout.endswith(b'\n' + shown + b'\n'), repr(p.stdout[-60:]))

with tempfile.TemporaryDirectory() as d:
    # Writing into a FIFO that nobody reads: the open blocks until the abort.
    with open(os.path.join(d, 'a.txt'), 'w') as f:
        f.write('hello\n' * 1000)
    os.mkfifo(os.path.join(d, 'pipe.prn'))
    p = start(['/OFpipe.prn', '/ND', 'A.TXT'], d)
    out, err, status = interrupt(p, 0.5)
    check('abort on a blocked output: ended by SIGINT', status == -signal.SIGINT, str(status))
    check('abort on a blocked output: the message on a row of its own', out == b'User Abort!\n',
          repr(out[-60:]))
    check('abort with /ND leaves the list file', os.path.exists(os.path.join(d, 'VORLANE.$$$')),
          str(os.listdir(d)))

with tempfile.TemporaryDirectory() as d:
    # A verbose run stopped while a print command does not read: the
    # position row stays as it stood, the message follows it.
    with open(os.path.join(d, 'big.txt'), 'w') as f:
        f.write('a line of text for the printer\n' * 20000)
    p = start(['/V', '/HF0', 'BIG.TXT'], d, LPT1='|exec sleep 30')
    out, err, status = interrupt(p, 1.0)
    rows = out.split(b'\n')
    check('abort in a verbose run: the position row kept, the message below, a line break',
          status == -signal.SIGINT and rows[-1] == b'' and rows[-2] == b'User Abort!'
          and rows[-3].startswith(b'big.txt') and b'=Line' in rows[-3], repr(out[-160:]))

with tempfile.TemporaryDirectory() as d:
    # Standard output is a pipe nobody reads: the console write blocks, and
    # the abort must still end the run.
    for i in range(1500):
        with open(os.path.join(d, 'f%04d.txt' % i), 'w') as f:
            f.write('x\n')
    r, w = os.pipe()
    p = subprocess.Popen([PROGRAM, '/V', '/OFNUL', '*.TXT'], cwd=d, env=env_for(d),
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
    check('abort while the console blocks: ended by SIGTERM', status == -signal.SIGTERM,
          str(status))

sys.exit(tally.summary())
