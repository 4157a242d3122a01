"""Shared pieces of the scripted end-to-end tests: a scratch directory per
test, running the program with a clean environment, and the summary line.

A test is a function taking a Scratch; it raises AssertionError (or calls
scratch.fail) on a fault, raises Skip to be skipped with a reason. A test
known to fail because of a fault not yet mended is registered with
known_fault="reason": its failure is reported as XFAIL and does not fail
the script; if it passes, XPASS is printed so the mark can be removed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import traceback


class Skip(Exception):
    pass


def start_on_pty(argv, cwd, env):
    """Starts argv with a pseudo-terminal as standard input and output."""
    import pty
    master, slave = pty.openpty()
    proc = subprocess.Popen(argv, cwd=cwd, env=env, stdin=slave, stdout=slave,
                            stderr=subprocess.PIPE)
    os.close(slave)
    return proc, master


def drain_pty(proc, master, idle=None, timeout=20):
    """Reads the terminal until the program closes it (or nothing comes for
    idle seconds), waits for the program; returns (output bytes, status)."""
    import select
    out = b''
    while True:
        if idle is not None and not select.select([master], [], [], idle)[0]:
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
    proc.wait(timeout=timeout)
    os.close(master)
    return out, proc.returncode


class Scratch:
    def __init__(self, program):
        self.program = program
        self.dir = tempfile.mkdtemp(prefix='vorlane-rel-')
        os.chmod(self.dir, 0o755)

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def write(self, name, data, mode=None):
        p = self.path(name)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, 'wb') as f:
            f.write(data if isinstance(data, bytes) else data.encode())
        if mode is not None:
            os.chmod(p, mode)
        return p

    def read(self, name):
        with open(self.path(name), 'rb') as f:
            return f.read()

    def env(self, extra=None):
        env = {'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'HOME': self.dir, 'TZ': 'UTC',
               'LC_ALL': 'C'}
        env.update(extra or {})
        return env

    def run(self, args, env=None, timeout=120, cwd=None, **kw):
        if 'user' in kw:
            # As another user the program itself may be out of reach.
            try:
                return subprocess.run([self.program] + list(args), cwd=cwd or self.dir,
                                      env=self.env(env), stdin=subprocess.DEVNULL,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      timeout=timeout, **kw)
            except PermissionError as e:
                raise Skip('user %s cannot run the program: %s' % (kw['user'], e))
        return subprocess.run([self.program] + list(args), cwd=cwd or self.dir, env=self.env(env),
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=timeout, **kw)

    def start(self, args, env=None, cwd=None, **kw):
        return subprocess.Popen([self.program] + list(args), cwd=cwd or self.dir,
                                env=self.env(env), stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)

    def files(self):
        return sorted(os.listdir(self.dir))

    def cleanup(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def show(data, limit=600):
    text = data[:limit].decode('latin-1')
    return ''.join(c if 32 <= ord(c) < 127 or c == '\n' else '\\x%02x' % ord(c) for c in text)


def expect_failure(proc, frame, number, name=None):
    """The run ended with a fatal device message, its error report and 255."""
    out = proc.stdout
    m = re.search(re.escape(frame.encode()) + rb'<([^>\n]*)> \*\*\*\x07?\r?\n (\d+)=ErrNbr 0=ErrLin', out)
    assert m, 'no "%s<...> ***" message with its error report in:\n%s' % (frame, show(out))
    if number is not None:
        assert int(m.group(2)) == number, 'error number %s, expected %d' % (m.group(2).decode(), number)
    if name is not None:
        shown = m.group(1).decode('latin-1')
        assert name(shown), 'unexpected name <%s> in the message' % shown
    assert proc.returncode == 255, 'status %d, expected 255' % proc.returncode
    assert b'Printed.' not in out and b'generated.' not in out, 'the run also claims success'
    assert not proc.stderr, 'stderr: ' + show(proc.stderr)
    return m


class Suite:
    def __init__(self):
        self.tests = []

    def test(self, known_fault=None):
        def register(fn):
            self.tests.append((fn, known_fault))
            return fn
        return register

    def main(self):
        program = os.path.abspath(sys.argv[1])
        only = sys.argv[2] if len(sys.argv) > 2 else ''
        passed = failed = 0
        for fn, known in self.tests:
            if only not in fn.__name__:
                continue
            scratch = Scratch(program)
            try:
                fn(scratch)
                if known:
                    print('XPASS %s (marked: %s)' % (fn.__name__, known))
                else:
                    print('ok    %s' % fn.__name__)
                passed += 1
            except Skip as s:
                print('skip  %s: %s' % (fn.__name__, s))
            except Exception as e:
                if known:
                    print('XFAIL %s: %s' % (fn.__name__, known))
                    passed += 1
                else:
                    failed += 1
                    print('FAIL  %s' % fn.__name__)
                    detail = str(e) if isinstance(e, AssertionError) else traceback.format_exc()
                    print('      ' + detail.replace('\n', '\n      '))
            finally:
                scratch.cleanup()
        return summary(passed, failed)


def summary(passed, failed):
    """The closing line every script prints; its exit status."""
    print('%d passed, %d failed' % (passed, failed))
    return 1 if failed else 0


def run_table(cases, run_case):
    """Runs a table of cases: each row is (name, *arguments), and
    run_case(program, *arguments) returns the problems found, none when the
    row passed."""
    program = os.path.abspath(sys.argv[1])
    passed = failed = 0
    for name, *arguments in cases:
        problems = run_case(program, *arguments)
        if problems:
            failed += 1
            print('FAIL %s: %s' % (name, '; '.join(problems)))
        else:
            passed += 1
            print('ok   %s' % name)
    return summary(passed, failed)


class Tally:
    """Counts loose checks of a script that is not a Suite: a failed check is
    printed at once, with its detail."""

    def __init__(self):
        self.passed = self.failed = 0

    def check(self, ok, what, detail=''):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print('FAIL: %s%s' % (what, ('\n' + detail) if detail else ''))

    def named(self, name, ok, detail=''):
        """A check reported by name, passed or not."""
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        print(('ok   ' if ok else 'FAIL ') + name + ('' if ok else ': ' + detail))

    def summary(self):
        return summary(self.passed, self.failed)
