#!/usr/bin/env python3
"""Runs every example of the README and of the manual page, so none can go stale.

An example is a shell session: in the README a fenced block marked `console`,
in the manual page a literal block (.Bd -literal or .Dl) whose lines begin with
"$ ". Each "$ " line is a command (a trailing backslash continues it); the
lines after it, up to the next command, are its console output as shown.

Every block runs in a fresh copy of samples/ (report.txt, notes.txt, memo.txt,
a docs/ tree and three chapters), dated 2024-01-15 09:30 UTC. The commands of a block share
one shell session (exported variables carry over). The printer ports point at
files outside that directory, COM1/COM2 and any /dev/tty... device named in a
command at pseudo-terminals, and `lp` is a stand-in that keeps what it gets.

A command passes when
- it exits 0, or the next command is `echo $?` (which then shows the status);
- a command that runs vorlane and exits 0 produced something: console text,
  a file, printer bytes, bytes on a serial port or in the lp stand-in;
- its output, when the example shows any, is exactly what is shown, after CR
  LF became LF, CR, FF and bell were dropped, trailing blanks and empty rows at
  the ends were cut, and the run date and time were masked; a line "..."
  stands for any number of lines.

Usage: test_doc_examples.py PROGRAM
"""
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from e2e_support import Tally

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
README = os.path.join(ROOT, 'README.md')
PAGE = os.path.join(ROOT, 'doc', 'vorlane.1')
FIXED_MTIME = 1705311000  # 2024-01-15 09:30:00 UTC

tally = Tally()
check = tally.check


# ---- finding the examples -------------------------------------------------

def readme_blocks():
    """(where, lines) of every console block; unmarked sessions are failures."""
    with open(README, encoding='utf-8') as f:
        lines = f.read().split('\n')
    blocks, i = [], 0
    while i < len(lines):
        m = re.match(r'^(\s*)```\s*(\S*)', lines[i])
        if not m:
            i += 1
            continue
        start, kind, body = i + 1, m.group(2), []
        i += 1
        while i < len(lines) and not re.match(r'^\s*```', lines[i]):
            body.append(lines[i][len(m.group(1)):])
            i += 1
        i += 1
        where = 'README.md:%d' % start
        if kind == 'console':
            blocks.append((where, body))
        else:
            check(not any(l.startswith('$ ') for l in body),
                  where + ': a shell session outside a console block is not run')
    return blocks


def unescape(line):
    for a, b in (('\\e', '\\'), ('\\&', ''), ('\\(ba', '|'), ('\\(aq', "'"), ('\\-', '-'),
                 ('\\(dq', '"')):
        line = line.replace(a, b)
    return line


def page_blocks():
    with open(PAGE, encoding='latin-1') as f:
        lines = f.read().split('\n')
    blocks, i = [], 0
    while i < len(lines):
        if lines[i].startswith('.Bd -literal'):
            start, body = i + 1, []
            i += 1
            while i < len(lines) and not lines[i].startswith('.Ed'):
                body.append(unescape(lines[i]))
                i += 1
            if any(l.startswith('$ ') for l in body):
                blocks.append(('vorlane.1:%d' % start, body))
        elif lines[i].startswith('.Dl $ '):
            blocks.append(('vorlane.1:%d' % (i + 1), [unescape(lines[i][4:])]))
        i += 1
    return blocks


def steps_of(body):
    """[(command, shown output lines)] of one session."""
    steps, i = [], 0
    while i < len(body):
        line = body[i]
        i += 1
        if not line.startswith('$ '):
            continue
        cmd = line[2:]
        while cmd.endswith('\\') and i < len(body):
            cmd += '\n' + body[i]
            i += 1
        shown = []
        while i < len(body) and not body[i].startswith('$ '):
            shown.append(body[i])
            i += 1
        while shown and not shown[-1].strip():
            shown.pop()
        steps.append((cmd, shown))
    return steps


# ---- the place the examples run in ----------------------------------------

SAMPLES = os.path.join(ROOT, 'samples')  # report.txt, notes.txt, memo.txt, docs/...


class Pty:
    """A pseudo-terminal standing in for a serial printer; counts what arrives."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        self.path = os.ttyname(self.slave)
        self.count = 0
        self.stop = False
        self.thread = threading.Thread(target=self.drain, daemon=True)
        self.thread.start()

    def drain(self):
        while not self.stop:
            r, _, _ = select.select([self.master], [], [], 0.1)
            if r:
                try:
                    self.count += len(os.read(self.master, 65536))
                except OSError:
                    pass

    def close(self):
        self.stop = True
        self.thread.join()
        os.close(self.master)
        os.close(self.slave)


def make_fixture(work):
    """A copy of samples/, the files a newcomer types the examples with."""
    shutil.copytree(SAMPLES, work, dirs_exist_ok=True,
                    ignore=shutil.ignore_patterns('*.prn'))
    for base, dirs, files in os.walk(work):
        for name in files + dirs:
            os.utime(os.path.join(base, name), (FIXED_MTIME, FIXED_MTIME))


def snapshot(root):
    seen = {}
    for base, dirs, files in os.walk(root):
        for name in files:
            p = os.path.join(base, name)
            st = os.lstat(p)
            seen[os.path.relpath(p, root)] = (st.st_size, st.st_mtime_ns)
    return seen


# ---- comparing the output --------------------------------------------------

DATE_TIME = re.compile(r'\d\d/\d\d/\d\d|\d\d:\d\d:\d\d')


def normalise(lines):
    lines = [DATE_TIME.sub(lambda m: '#' * len(m.group(0)), l.rstrip()) for l in lines]
    while lines and not lines[0]:
        lines.pop(0)
    while lines and not lines[-1]:
        lines.pop()
    return lines


def console_lines(data):
    text = data.decode('latin-1').replace('\r\n', '\n')
    for c in '\r\f\a':
        text = text.replace(c, '')
    return text.split('\n')


def matches(shown, actual):
    if not shown:
        return not actual
    if shown[0] == '...':
        return any(matches(shown[1:], actual[k:]) for k in range(len(actual) + 1))
    return bool(actual) and shown[0] == actual[0] and matches(shown[1:], actual[1:])


# ---- running ---------------------------------------------------------------

def run_block(program, where, body):
    steps = steps_of(body)
    check(bool(steps), where + ': the block holds a command')
    tmp = tempfile.mkdtemp(prefix='vorlane-doc-')
    work, spool, bindir = (os.path.join(tmp, d) for d in ('work', 'spool', 'bin'))
    for d in (work, spool, bindir):
        os.makedirs(d)
    make_fixture(work)
    os.symlink(program, os.path.join(bindir, 'vorlane'))
    lp = os.path.join(bindir, 'lp')
    with open(lp, 'w') as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$*" > "%s/lp.args"\ncat > "%s/lp.out"\n'
                % (spool, spool))
    os.chmod(lp, 0o755)
    com1, com2 = Pty(), Pty()
    env = {'PATH': bindir + ':/usr/bin:/bin', 'HOME': work, 'TZ': 'UTC', 'LC_ALL': 'C',
           'TERM': 'dumb', 'SHELL': '/bin/sh', 'COM1': com1.path, 'COM2': com2.path}
    for n in (1, 2, 3):
        env['LPT%d' % n] = os.path.join(spool, 'lpt%d.prn' % n)
    state = os.path.join(tmp, 'state')
    with open(state, 'w') as f:
        f.write(''.join("export %s='%s'\n" % kv for kv in env.items()))
    status = 0
    try:
        for n, (cmd, shown) in enumerate(steps):
            label = '%s: $ %s' % (where, cmd.replace('\n', ' '))
            run_cmd = re.sub(r'/dev/tty(USB|ACM|S)\d+', com1.path, cmd)
            for f in os.listdir(spool):
                os.remove(os.path.join(spool, f))
            before, sent = snapshot(work), com1.count + com2.count
            script = '. "%s"\n(exit %d)\n%s\n__st=$?\nexport -p > "%s"\nexit $__st\n' % (
                state, status, run_cmd, state)
            try:
                proc = subprocess.run(['/bin/sh', '-c', script], cwd=work, env=env,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, timeout=60,
                                      start_new_session=True)
            except subprocess.TimeoutExpired:
                check(False, label, 'timed out')
                return
            status = proc.returncode
            out = proc.stdout
            detail = 'status %d\nconsole:\n%s%s' % (
                status, out.decode('latin-1'),
                ('\nstderr:\n' + proc.stderr.decode('latin-1')) if proc.stderr else '')
            next_cmd = steps[n + 1][0].strip() if n + 1 < len(steps) else ''
            ok = status == 0 or next_cmd == 'echo $?'
            if ok and status == 0 and re.search(r'\bvorlane\b', cmd):
                time.sleep(0.05)  # let the serial drain catch up
                produced = (out.strip() or snapshot(work) != before or
                            any(os.path.getsize(os.path.join(spool, f)) for f in os.listdir(spool))
                            or com1.count + com2.count > sent)
                if not produced:
                    ok = False
                    detail = 'no output appeared anywhere\n' + detail
            if ok and shown:
                want, got = normalise(shown), normalise(console_lines(out))
                if not matches(want, got):
                    ok = False
                    detail = 'shown:\n%s\nactual:\n%s\n%s' % ('\n'.join(want), '\n'.join(got),
                                                             detail)
            check(ok, label, detail)
    finally:
        com1.close()
        com2.close()
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    program = os.path.abspath(sys.argv[1])
    readme, page = readme_blocks(), page_blocks()
    check(len(readme) >= 8, 'the README shows its examples in console blocks',
          '%d found' % len(readme))
    check(len(page) >= 4, 'the manual page shows its examples', '%d found' % len(page))
    for where, body in readme + page:
        run_block(program, where, body)
    return tally.summary()


if __name__ == '__main__':
    sys.exit(main())
