#!/usr/bin/env python3
"""A pseudo-terminal as the serial printer: X-Off/X-On pacing end to end.

The variable COM1 points the program at the pty's slave; this script is the
printer on the master side. Usage: test_serial_port.py PROGRAM
"""
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from e2e_support import Tally

XOFF, XON = b'\x13', b'\x11'
PROGRAM = os.path.abspath(sys.argv[1])
tally = Tally()
check = tally.named


def make_dir():
    d = tempfile.mkdtemp(prefix='vorlane-serial-')
    with open(os.path.join(d, 'BIG.TXT'), 'wb') as f:
        for i in range(1500):
            f.write(b'line %05d of a text long enough to keep the printer busy\r\n' % i)
    return d


def env_for(d, **extra):
    env = {'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'HOME': d, 'TZ': 'UTC',
           'LC_ALL': 'C', 'TERM': 'dumb'}
    env.update(extra)
    return env


ARGS = ['/HF0', '/WP2', 'BIG.TXT']


def reference_bytes(d):
    subprocess.run([PROGRAM, '/OFREF.PRN'] + ARGS, cwd=d, env=env_for(d), check=True,
                   stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=60)
    with open(os.path.join(d, 'REF.PRN'), 'rb') as f:
        return f.read()


def read_some(fd, timeout):
    """Bytes that arrive within timeout seconds; b'' when none; None at hang-up."""
    r, _, _ = select.select([fd], [], [], timeout)
    if not r:
        return b''
    try:
        return os.read(fd, 65536)
    except OSError:
        return None


def quiet_for(fd, seconds, into):
    """Reads until nothing has come for `seconds`; appends to into. False at hang-up."""
    while True:
        got = read_some(fd, seconds)
        if got is None:
            return False
        if not got:
            return True
        into.extend(got)


class Printer:
    """The pty master, plus the program started with COM1 at the slave."""

    def __init__(self, d, args, console_pty=False, **env):
        self.master, self.slave = os.openpty()
        slave_name = os.ttyname(self.slave)
        # Held open by the printer too, so the master never sees a hang-up
        # while the program closes and reopens the port.
        self.console = None
        stdout = subprocess.PIPE
        if console_pty:
            self.console, con_slave = os.openpty()
            stdout = con_slave
        self.proc = subprocess.Popen([PROGRAM] + args, cwd=d, env=env_for(d, COM1=slave_name, **env),
                                     stdin=subprocess.DEVNULL, stdout=stdout,
                                     stderr=subprocess.PIPE)
        if console_pty:
            os.close(con_slave)
        self.received = bytearray()
        self.screen = bytearray()

    def read_until(self, count, timeout=20):
        end = time.time() + timeout
        while len(self.received) < count and time.time() < end:
            got = read_some(self.master, 0.5)
            if got is None:
                break
            self.received.extend(got)
            self.pump_console()

    def pump_console(self):
        if self.console is None:
            return
        while True:
            got = read_some(self.console, 0)
            if not got:
                return
            self.screen.extend(got)

    def finish(self, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            got = read_some(self.master, 0.2)
            self.pump_console()
            if got is None:
                break
            self.received.extend(got)
            if not got and self.proc.poll() is not None:
                break
        try:
            self.proc.wait(timeout=max(1, end - time.time()))
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.pump_console()
        out = self.proc.stdout.read() if self.proc.stdout else b''
        err = self.proc.stderr.read()
        os.close(self.master)
        os.close(self.slave)
        if self.console is not None:
            os.close(self.console)
        return out, err


def test_pause_and_resume(d, ref):
    p = Printer(d, ['/OFCOM1:9600N81'] + ARGS)
    p.read_until(2000)
    # Bytes other than X-Off are read and dropped; they do not stop the output.
    os.write(p.master, b'A\x00?')
    p.read_until(4000)
    os.write(p.master, XOFF)
    alive = quiet_for(p.master, 0.5, p.received)
    paused_at = len(p.received)
    check('X-Off pauses the output before its end', alive and paused_at < len(ref),
          '%d of %d bytes' % (paused_at, len(ref)))
    # Nothing during the pause, also when other bytes arrive in it.
    os.write(p.master, b'junk')
    extra = bytearray()
    quiet_for(p.master, 1.5, extra)
    check('nothing is sent until X-On', len(extra) == 0, '%d bytes came' % len(extra))
    p.received.extend(extra)
    os.write(p.master, XON)
    out, err = p.finish()
    check('the run ends normally', p.proc.returncode == 0 and not err,
          'status %s, stderr %r' % (p.proc.returncode, err))
    check('the printer got exactly what a disk file gets', bytes(p.received) == ref,
          '%d bytes, expected %d' % (len(p.received), len(ref)))


def test_waiting_row(d):
    # On a terminal the wait shows in every mode, on a row of its own: on the
    # quiet run's empty row, below the /V position row; erased after X-On.
    for args, shown, erased in (
            ([], b'\rX-Off \x1b[K', b'\r\x1b[K'),
            (['/V'], b'\nX-Off \x1b[K', b'\r\x1b[K\x1b[A')):
        p = Printer(d, args + ['/OFCOM1:9600N81'] + ARGS, console_pty=True, TERM='xterm')
        p.read_until(3000)
        os.write(p.master, XOFF)
        quiet_for(p.master, 0.5, p.received)
        time.sleep(0.3)
        p.pump_console()
        during = bytes(p.screen)
        os.write(p.master, XON)
        p.finish()
        mode = ' '.join(args) or 'quiet'
        check('%s: the waiting row shows during the pause' % mode, during.endswith(shown),
              repr(during[-80:]))
        check('%s: the waiting row is erased when printing resumes' % mode,
              bytes(p.screen[len(during):]).startswith(erased), repr(bytes(p.screen[-200:])))
        check('%s: the run ends normally' % mode, p.proc.returncode == 0, str(p.proc.returncode))
    # A log (a pipe) keeps the final rows: the wait leaves nothing there.
    p = Printer(d, ['/V', '/OFCOM1:9600N81'] + ARGS)
    p.read_until(3000)
    os.write(p.master, XOFF)
    quiet_for(p.master, 0.5, p.received)
    os.write(p.master, XON)
    out, _ = p.finish()
    check('/V on a pipe: no trace of the wait in the final rows',
          p.proc.returncode == 0 and b'X-Off' not in out and out.endswith(b'  Printed.\n'),
          repr(out[-200:]))


def test_abort_during_pause(d):
    p = Printer(d, ['/OFCOM1:9600N81'] + ARGS)
    p.read_until(2000)
    os.write(p.master, XOFF)
    quiet_for(p.master, 0.5, p.received)
    p.proc.send_signal(signal.SIGINT)
    out, _ = p.finish(timeout=10)
    check('Ctrl+C ends the pause',
          p.proc.returncode == -signal.SIGINT and out.endswith(b'User Abort!\n'),
          'status %s, %r' % (p.proc.returncode, out[-80:]))


def test_leaf_printing(d, ref):
    # Composing into leaf files never polls the port; printing them does.
    p = Printer(d, ['/IL', '/OFCOM1:9600N81'] + ARGS)
    p.read_until(2000)
    os.write(p.master, XOFF)
    quiet_for(p.master, 0.5, p.received)
    paused_at = len(p.received)
    extra = bytearray()
    quiet_for(p.master, 1.0, extra)
    p.received.extend(extra)
    os.write(p.master, XON)
    p.finish()
    check('leaf printing pauses on X-Off too', 2000 <= paused_at < len(ref) and not extra,
          '%d then %d bytes' % (paused_at, len(extra)))
    # With no control strings leaf printing starts with the same CR.
    check('leaf printing sends the same bytes', bytes(p.received) == ref,
          '%d bytes, expected %d' % (len(p.received), len(ref)))


def main():
    d = make_dir()
    try:
        ref = reference_bytes(d)
        test_pause_and_resume(d, ref)
        test_waiting_row(d)
        test_abort_during_pause(d)
        test_leaf_printing(d, ref)
    finally:
        shutil.rmtree(d, ignore_errors=True)
    return tally.summary()


if __name__ == '__main__':
    sys.exit(main())
