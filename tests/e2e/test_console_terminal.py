#!/usr/bin/env python3
"""The terminal back end on a pseudo-terminal: rows are on the screen as they
are written (also while the program then blocks), cut to the window's width
(asked again after SIGWINCH) and erased to their ends instead of padded;
colours name neither the terminal's background nor its foreground and are
left as the terminal's own at every exit, before /SHELL and on Ctrl+Z; the
abort keeps the row in progress and ends by Ctrl+C's own signal; control
characters from outside are visible stand-ins."""
import fcntl
import os
import pty
import re
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import Tally, drain_pty, start_on_pty  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
tally = Tally()
check = tally.named

RESET = b'\x1b[0m'
GREEN = b'\x1b[0;32m'
SGR = re.compile(rb'\x1b\[[0-9;]*m')


class Screen:
    """Just enough of a terminal to see what the program leaves on it: rows of
    a fixed width, and a count of the characters that would have wrapped."""

    def __init__(self, width):
        self.width, self.rows, self.row, self.col, self.wrapped = width, [bytearray()], 0, 0, 0

    def _line(self):
        while len(self.rows) <= self.row:
            self.rows.append(bytearray())
        return self.rows[self.row]

    def feed(self, data):
        i = 0
        while i < len(data):
            m = re.match(rb'\x1b\[([0-9;]*)([A-Za-z])', data[i:])
            if m:
                n = int(m.group(1) or b'1') if m.group(1).isdigit() or not m.group(1) else 0
                cmd = m.group(2)
                if cmd == b'C':
                    self.col = min(self.col + n, self.width - 1)
                elif cmd == b'K':  # at the right edge the last column goes too
                    del self._line()[min(self.col, self.width - 1):]
                elif cmd == b'A':
                    self.row = max(0, self.row - 1)
                i += m.end()
                continue
            b = data[i]
            if b == 13:
                self.col = 0
            elif b == 10:
                self.row += 1
            elif b >= 32:
                if self.col >= self.width:
                    self.wrapped += 1
                    self.row, self.col = self.row + 1, 0
                line = self._line()
                line.extend(b' ' * (self.col + 1 - len(line)))
                line[self.col] = b
                self.col += 1
            i += 1

    def text(self):
        return [bytes(r).rstrip() for r in self.rows]


def env_for(cwd, **extra):
    env = {'PATH': '/usr/bin:/bin', 'TERM': 'xterm', 'HOME': cwd, 'TZ': 'UTC', 'LC_ALL': 'C'}
    env.update(extra)
    return env


def set_width(fd, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack('HHHH', 25, columns, 0, 0))


def start(args, cwd, columns=80, **env):
    master, slave = pty.openpty()
    set_width(master, columns)
    proc = subprocess.Popen([PROGRAM] + args, cwd=cwd, env=env_for(cwd, **env), stdin=slave,
                            stdout=slave, stderr=subprocess.PIPE)
    os.close(slave)
    return proc, master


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


def read_until(master, pattern, seconds=5):
    out = b''
    deadline = time.time() + seconds
    while time.time() < deadline and not re.search(pattern, out):
        out += read_for(master, 0.05)
    return out


def finish(proc, master):
    return drain_pty(proc, master, idle=5, timeout=10)


def run(args, cwd, columns=80, **env):
    proc, master = start(args, cwd, columns, **env)
    return finish(proc, master)


def stopped(pid):
    with open('/proc/%d/stat' % pid) as f:
        return f.read().rsplit(')', 1)[1].split()[0] == 'T'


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
    check('abort while blocked: ended by SIGINT', status == -signal.SIGINT, str(status))
    check('abort while blocked: the row kept, the message below, the terminal\'s colours',
          re.search(rb'VORLANE\.\$01\x1b\[K\r\n(\x1b\[[0-9;]*m)?User Abort!\r\n\x1b\[0m$', out),
          repr(out[-120:]))

    # Not found: blinking red alert and bell, then the terminal's own colours.
    for args, alert in ((['/OFout.prn', 'NONE.TXT'], b'\x1b[0;5;31m'),
                        (['/M', '/OFout.prn', 'NONE.TXT'], b'\x1b[0;5;97m')):
        out, status = run(args, d)
        check('not found %s: status 255' % args, status == 255, str(status))
        check('not found %s: alert colours, bell, line end, reset' % args,
              out.endswith(alert + b'*** File(s) not Found! ***\x07\r\n' + RESET), repr(out[-80:]))

    # A quiet run names no colour at all: nothing to leave behind.
    out, status = run(['/OFout.prn', 'A.TXT'], d)
    check('a quiet run: status 0, no colour, no padding', status == 0 and out == b'\r\x1b[K',
          repr(out))

    # The end row of a verbose run: column 1, erased, the text.
    out, status = run(['/V', '/OFout.prn', 'A.TXT'], d)
    check('verbose run: status 0', status == 0, str(status))
    check('verbose run: "Printed." on an erased row',
          re.search(rb'\r\n\x1b\[K(\x1b\[[0-9;]*m)?  Printed\.\r\n\x1b\[0m$', out), repr(out[-120:]))
    check('verbose run: column moves are CR plus a move right', b'\r\x1b[13C' in out,
          repr(out[-300:]))
    check('no colour names the terminal\'s background or foreground',
          not re.search(rb'\x1b\[[0-9;]*(;40|;37)[;m]', out), repr(SGR.findall(out)))

    # The position fields change with every line; a terminal is redrawn about
    # 20 times a second, and the finished row shows the last position.
    with open(os.path.join(d, 'long.txt'), 'w') as f:
        f.write('a line of text\n' * 20000)
    began = time.time()
    out, status = run(['/V', '/HF0', '/OFout.prn', 'LONG.TXT'], d)
    took = time.time() - began
    draws = out.count(b'=Leaf')
    check('verbose run of 20,000 lines: the row redrawn about 20 times a second',
          status == 0 and 1 <= draws <= 3 + took / 0.04, '%d draws in %.2f s' % (draws, took))
    screen = Screen(80)
    screen.feed(out)
    check('verbose run of 20,000 lines: the finished row as it finally stood',
          b'long.txt      323=Leaf 1=Side 323=Page  35=Line20000=Avg20000=Max' in screen.text(),
          repr(screen.text()))

    # Rows wider than the window are cut, never wrapped, and never padded.
    deep = os.path.join(d, 'a-directory-with-a-rather-long-name', 'and-another-one-below-it')
    os.makedirs(deep)
    with open(os.path.join(deep, 'a-text-file-whose-name-is-longer-than-it-should-be.txt'),
              'w') as f:
        f.write('a line\n' * 300)
    for columns in (60, 100):
        out, status = run(['/V', '/R', '/OFout.prn', '*.TXT'], d, columns)
        screen = Screen(columns)
        screen.feed(out)
        check('%d columns: no row wraps' % columns, status == 0 and screen.wrapped == 0,
              'status %d, %d wrapped characters' % (status, screen.wrapped))
        check('%d columns: rows end erased, not padded' % columns, b' ' * 20 not in out,
              repr(out[:300]))
        check('%d columns: the file row shows the name and the last position' % columns,
              any(r.startswith(b'a-text-file-whose-name-is-longer') for r in screen.text()),
              repr(screen.text()))

    # A new width after SIGWINCH: the next rows are cut to it.
    proc, master = start(['/IFCON', '/OFout.prn'], d, 100)
    read_until(master, rb'Additional Parameters ')
    set_width(master, 40)
    proc.send_signal(signal.SIGWINCH)
    time.sleep(0.2)
    os.write(master, b'/' + b'X' * 70 + b'\n')
    out = read_until(master, rb'Additional Parameters ')
    os.write(master, b'\n')
    out, status = finish(proc, master)
    screen = Screen(40)
    screen.feed(out)
    check('after SIGWINCH the rows are cut to the new width',
          status == 255 and screen.wrapped == 0 and
          [r for r in screen.text() if r] == [b'*** Invalid Option! </' + b'X' * 18],
          repr(screen.text()))

    # Ctrl+D after a partly typed reply ends it and starts a new row.
    proc, master = start(['/IFCON', '/OFout.prn'], d)
    read_until(master, rb'Additional Parameters ')
    os.write(master, b'/V\x04')
    got = read_until(master, rb'/V\r\n.*Additional Parameters ')
    check('Ctrl+D after a partial reply: a new row for the next prompt',
          re.match(rb'/V\r\n(\x1b\[[0-9;]*m)?Additional Parameters $', got), repr(got))
    os.write(master, b'\x04')
    out, status = finish(proc, master)
    check('Ctrl+D on an empty reply ends the replies',
          status == 255 and b'*** No File Descriptions! ***' in out, repr(out))

    # Ctrl+Z: the terminal's own colours while the program is stopped, its
    # colour back when it goes on.
    proc, master = start(['/IFCON', '/OFout.prn'], d)
    read_until(master, rb'Additional Parameters ')
    proc.send_signal(signal.SIGTSTP)
    for _ in range(100):
        if stopped(proc.pid):
            break
        time.sleep(0.02)
    paused = read_for(master, 0.3)
    was_stopped = stopped(proc.pid)
    proc.send_signal(signal.SIGCONT)
    resumed = read_for(master, 0.3)
    os.write(master, b'\n')
    out, status = finish(proc, master)
    # (A process group without a parent in its session, as under a detached
    # test runner, is not stopped by SIGTSTP at all: then both come at once.)
    check('Ctrl+Z: the terminal\'s own colours while stopped, the colour back after',
          paused + resumed == RESET + GREEN and (paused == RESET or not was_stopped),
          repr((was_stopped, paused, resumed)))

    # /SHELL: the shell starts in the terminal's own colours.
    shell = os.path.join(d, 'shell.sh')
    with open(shell, 'w') as f:
        f.write('#!/bin/sh\necho SHELL-RAN\n')
    os.chmod(shell, 0o755)
    proc, master = start(['/IFCON', '/OFout.prn'], d, SHELL=shell)
    read_until(master, rb'Additional Parameters ')
    os.write(master, b'/SHELL\n')
    before = read_until(master, rb'/SHELL\r\n.*Additional Parameters ')
    os.write(master, b'\n')  # the shell runs in the pass that reads the reply
    before += read_until(master, rb'SHELL-RAN')
    out, status = finish(proc, master)
    colours = SGR.findall(before)
    check('/SHELL: the shell gets the terminal\'s own colours',
          b'SHELL-RAN' in before and colours and colours[-1] == RESET, repr(before))

    # Control characters from an input file: shown, never acted on.
    with open(os.path.join(d, 'hostile.lst'), 'wb') as f:
        f.write(b'/X\x1b]0;title\x07\x1b[2J\n')
    out, status = run(['/IFhostile.lst', 'A.TXT'], d)
    check('control characters from outside are visible stand-ins',
          status == 255 and b'*** Invalid Option! </X^[]0;TITLE^G^[[2J> ***' in out
          and b'\x1b]' not in out and b'\x1b[2J' not in out and b'\x07' not in out, repr(out))

# Ctrl+C at the terminal stops a shell loop: the program ends by SIGINT, so
# the shell stops too instead of going on with the next round.
if os.path.exists('/bin/bash'):
    with tempfile.TemporaryDirectory() as d:
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(d)
            os.execve('/bin/bash', ['bash', '-c', 'for i in 1 2; do "$0" /IFCON /OFNUL; '
                                    'echo "next round"; done', PROGRAM], env_for(d))
        got = read_until(fd, rb'Additional Parameters ')
        os.write(fd, b'\x03')
        got += read_for(fd, 1.0)
        _, status = os.waitpid(pid, 0)
        os.close(fd)
        check('Ctrl+C stops a shell loop', b'User Abort!' in got and b'next round' not in got
              and os.waitstatus_to_exitcode(status) in (-signal.SIGINT, 130), repr(got))

sys.exit(tally.summary())
