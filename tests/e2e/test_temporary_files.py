#!/usr/bin/env python3
"""The program's own temporary files (VORLANE.$$$, VORLANE.$nn, VOR?????.$$?):
files planted under their names by another user are never used; every end
of a run removes them unless /ND; two runs in one directory take turns.

Usage: test_temporary_files.py PROGRAM [TEST_NAME_SUBSTRING]
"""
import fcntl
import os
import select
import signal
import stat
import struct
import subprocess
import sys
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import Skip, Suite, show  # noqa: E402

suite = Suite()
OPEN = b'*** Error on Device Open! <%s> ***'
VICTIM = 65534    # nobody: the user whose run is attacked
ATTACKER = 65533  # another user of the same shared directory
WAITING = b'  Waiting for the other VORLANE run in this directory to end...\n'


def temporaries(t):
    return sorted(n for n in t.files() if n.startswith('VOR'))


def dos(path):
    return path.replace('/', '\\')


def as_user(uid):
    """Run as uid; only root can, and root must be able to switch."""
    if os.geteuid() != 0:
        raise Skip('running as another user needs root')
    try:
        probe = subprocess.run(['true'], user=uid, group=uid, extra_groups=[], capture_output=True)
    except OSError as e:
        raise Skip('cannot switch to user %d: %s' % (uid, e))
    if probe.returncode != 0:
        raise Skip('cannot switch to user %d' % uid)
    return {'user': uid, 'group': uid, 'extra_groups': []}


def shared_directory(t):
    """A sticky directory everyone may write, as /tmp: the victim owns a
    private file and a memo there."""
    victim = as_user(VICTIM)
    os.chmod(t.dir, 0o1777)
    for name, text in (('secret.txt', b'SECRET-OF-THE-VICTIM\r\n'), ('memo.txt', b'MEMO\r\n')):
        t.write(name, text, mode=0o600)
        os.chown(t.path(name), VICTIM, VICTIM)
    return victim


def plant(t, name, data=None, fifo=False):
    """A file of the attacker's, which the victim may write but not remove."""
    if fifo:
        os.mkfifo(t.path(name), 0o666)
    else:
        t.write(name, data)
    os.chmod(t.path(name), 0o666)
    os.chown(t.path(name), ATTACKER, ATTACKER)
    st = os.lstat(t.path(name))
    return st, (None if fifo else t.read(name))


def listing_line(name, ext, size):
    # The classic layout: name, extension, size, date and time in their columns.
    return '%-8s %-3s%10d 01-15-24  12:00a' % (name, ext, size)


def check_refused(t, p, name, before):
    st, data = before
    assert p.returncode == 255, 'status %d:\n%s' % (p.returncode, show(p.stdout))
    assert OPEN % name.encode() in p.stdout, 'no open failure for %s:\n%s' % (name, show(p.stdout))
    for f in t.files():
        if f != 'secret.txt' and os.path.isfile(t.path(f)):
            assert b'SECRET' not in t.read(f), 'the secret reached %s' % f
    now = os.lstat(t.path(name))
    assert (now.st_ino, now.st_uid, stat.S_IFMT(now.st_mode)) == (
        st.st_ino, st.st_uid, stat.S_IFMT(st.st_mode)), '%s was replaced' % name
    if data is not None:
        assert t.read(name) == data, '%s was written' % name


@suite.test()
def planted_list_file_is_not_read(t):
    victim = shared_directory(t)
    record = '%s\\secret.txt  22 01-15-24 12:00a\r\n' % dos(t.dir)
    before = plant(t, 'VORLANE.$$$', record.encode())
    p = t.run(['/HF0', '/OFout.prn', 'memo.txt'], timeout=30, **victim)
    check_refused(t, p, 'VORLANE.$$$', before)
    assert not os.path.exists(t.path('out.prn')), 'the output was opened'


@suite.test()
def planted_capture_file_is_not_read(t):
    victim = shared_directory(t)
    listing = ' Directory of %s\r\n%s\r\n' % (dos(t.dir), listing_line('secret', 'txt', 22))
    before = plant(t, 'VORLANE.$01', listing.encode())
    p = t.run(['/HF0', '/OFout.prn', '*.txt'], timeout=30, **victim)
    check_refused(t, p, 'VORLANE.$01', before)


@suite.test()
def planted_fifo_does_not_block_the_run(t):
    victim = shared_directory(t)
    for name, extra in (('VORLANE.$$$', []), ('VORLANE.$01', []), ('VOR00001.$$1', ['/IL'])):
        before = plant(t, name, fifo=True)
        start = time.time()
        try:
            p = t.run(['/HF0', '/OFout.prn'] + extra + ['memo.txt'], timeout=20, **victim)
        except subprocess.TimeoutExpired:
            raise AssertionError('the run blocks on the FIFO %s' % name)
        check_refused(t, p, name, before)
        assert time.time() - start < 10
        os.unlink(t.path(name))


@suite.test()
def planted_leaf_file_is_neither_written_nor_printed(t):
    victim = shared_directory(t)
    for name, extra in (('VOR00001.$$1', ['/IL']), ('VOR00001.$$2', ['/IL', '/S2'])):
        before = plant(t, name, b'PLANTED-LEAF\r\n\f')
        p = t.run(['/HF0', '/OFout.prn'] + extra + ['memo.txt'], timeout=30, **victim)
        check_refused(t, p, name, before)
        out = t.read('out.prn') if os.path.exists(t.path('out.prn')) else b''
        assert b'PLANTED' not in out, 'the planted leaf file was printed'
        os.unlink(t.path(name))


@suite.test()
def own_leftovers_are_replaced(t):
    # What an earlier run of this user left (with /ND, or killed) is removed
    # and made anew: it never adds a record or a page.
    t.write('a.txt', b'MARK-A\r\n')
    t.write('stale.txt', b'MARK-STALE\r\n')
    t.write('VORLANE.$$$', '%s\\stale.txt  12 01-15-24 12:00a\r\n' % dos(t.dir))
    t.write('VORLANE.$01', ' Directory of %s\r\n%s\r\n' % (dos(t.dir), listing_line('stale', 'txt', 12)))
    t.write('VOR00001.$$2', b'MARK-OLD-BACK\r\n\f')
    p = t.run(['/HF0', '/OFout.prn', '/IL', '/S2', 'a.txt'])
    assert p.returncode == 0, 'status %d:\n%s' % (p.returncode, show(p.stdout))
    assert t.read('out.prn') == b'\r\f', 'printed %r' % t.read('out.prn')  # an empty back side
    p = t.run(['/HF0', '/OFout.prn', 'a.txt'])
    assert p.returncode == 0 and t.read('out.prn') == b'\rMARK-A\r\n\f', t.read('out.prn')
    assert temporaries(t) == [], temporaries(t)


# ---------------------------------------------------------------- every end

def blocked_run(t, args):
    """Starts a run whose output is a FIFO nobody reads: it blocks in the
    open (direct mode) or, with /IL, in a write once its leaf files exist
    and the pipe has filled."""
    t.write('a.txt', b'some text for the pages of the leaf files\r\n' * 20000)
    os.mkfifo(t.path('out.fifo'))
    keep = None
    if '/IL' in args:
        keep = os.open(t.path('out.fifo'), os.O_RDONLY | os.O_NONBLOCK)  # never read
    proc = t.start(['/HF0', '/OFout.fifo'] + args + ['a.txt'])
    deadline = time.time() + 20
    while not printing(t, keep):
        assert proc.poll() is None, 'the run ended: %s' % show(proc.communicate()[0])
        if time.time() > deadline:
            stop(proc)
            raise AssertionError('the run never blocked (%d files)' % len(t.files()))
        time.sleep(0.02)
    time.sleep(0.3)
    return proc, keep


def printing(t, keep):
    if keep is None:
        return os.path.exists(t.path('VORLANE.$$$'))
    # The leaf files are printed once they all exist.
    return struct.unpack('i', fcntl.ioctl(keep, termios.FIONREAD, b'\0' * 4))[0] > 0


def end_by_signal(t, args, sig):
    proc, keep = blocked_run(t, args)
    left = temporaries(t)
    proc.send_signal(sig)
    try:
        out, err = proc.communicate(timeout=20)
    finally:
        if keep is not None:
            os.close(keep)
    assert proc.returncode == -sig, 'status %d after %s' % (proc.returncode, sig.name)
    assert out.endswith(b'User Abort!\n'), 'console: %s' % show(out[-200:])
    return left


def register_signal_end(sig, args):
    def case(t):
        left = end_by_signal(t, args, sig)
        assert left, 'nothing to remove'
        assert temporaries(t) == [], '%s left %d of %d files, %s first' % (
            sig.name, len(temporaries(t)), len(left), temporaries(t)[0])
    case.__name__ = '%s_removes_the_temporary_files%s' % (
        sig.name.lower(), '_with_leaf_files' if args else '')
    suite.test()(case)


for _sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    for _args in ([], ['/IL']):
        register_signal_end(_sig, _args)


@suite.test()
def no_delete_keeps_them_after_a_signal(t):
    left = end_by_signal(t, ['/ND', '/IL'], signal.SIGINT)
    assert set(left) <= set(temporaries(t)) and 'VORLANE.$$$' in left, (
        '%d of %d kept' % (len(set(left) & set(temporaries(t))), len(left)))


@suite.test()
def a_failed_run_removes_them(t):
    t.write('a.txt', b'text\r\n' * 3000)
    cases = [
        # The printer port cannot be opened: the list file stands then.
        (['/OFLPT1:', 'a.txt'], {'LPT1': t.path('no/such/dir/lp')}, b'<LPT1:BIN>'),
        # The printer fails while the leaf files are printed.
        (['/IL', '/OF/dev/full', 'a.txt'], {}, b'*** Error on Device Output! <'),
        # The output is an input: the list file stands.
        (['/OFa.txt', 'a.txt'], {}, b'*** Output File is also an Input File! <A.TXT> ***'),
    ]
    for args, env, message in cases:
        p = t.run(['/HF0'] + args, env=env)
        assert p.returncode == 255 and message in p.stdout, '%s: status %d %s' % (
            args, p.returncode, show(p.stdout))
        assert temporaries(t) == [], '%s left %s' % (args, temporaries(t))
        p = t.run(['/HF0', '/ND'] + args, env=env)
        assert p.returncode == 255 and 'VORLANE.$$$' in temporaries(t), (
            '/ND %s: %s' % (args, temporaries(t)))
        for name in temporaries(t):
            os.unlink(t.path(name))


# ---------------------------------------------------------------- one at a time

def read_available(proc, seconds):
    """What the running program wrote to standard output within seconds."""
    got = b''
    deadline = time.time() + seconds
    while time.time() < deadline:
        ready, _, _ = select.select([proc.stdout], [], [], max(0, deadline - time.time()))
        if not ready:
            break
        chunk = os.read(proc.stdout.fileno(), 4096)
        if not chunk:
            break
        got += chunk
    return got


def first_run_holding_the_directory(t):
    """A first run that lists its file and then waits to open its output."""
    t.write('a.txt', b'file a\r\n' * 50)
    t.write('b.txt', b'file b\r\n' * 50)
    os.mkfifo(t.path('outa.fifo'))
    first = t.start(['/HF0', '/OFouta.fifo', 'a.txt'])
    deadline = time.time() + 20
    while not os.path.exists(t.path('VORLANE.$$$')):
        if first.poll() is not None or time.time() > deadline:
            stop(first)
            raise AssertionError('the first run did not start')
        time.sleep(0.01)
    return first


def finish_first(t, first):
    with open(t.path('outa.fifo'), 'rb') as fifo:
        printed = fifo.read()
    first.communicate(timeout=30)
    assert first.returncode == 0, 'first run: status %d' % first.returncode
    assert b'file a' in printed and b'file b' not in printed, 'the first run printed %r' % printed[:60]


def stop(*procs):
    for proc in procs:
        if proc.poll() is None:
            proc.kill()
            proc.communicate()


@suite.test()
def a_second_run_waits_for_the_first(t):
    first = first_run_holding_the_directory(t)
    second = t.start(['/HF0', '/OFoutb.prn', 'b.txt'])
    try:
        waits_for_the_first(t, first, second)
    finally:
        stop(first, second)


def waits_for_the_first(t, first, second):
    shown = read_available(second, 1.5)
    assert second.poll() is None, 'the second run did not wait: %s' % show(shown)
    assert shown == WAITING, 'the second run shows %r' % shown
    assert not os.path.exists(t.path('outb.prn')), 'the second run opened its output'
    finish_first(t, first)
    out, err = second.communicate(timeout=30)
    assert second.returncode == 0 and shown + out == WAITING, (second.returncode, shown + out)
    b = t.read('outb.prn')
    assert b'file b' in b and b'file a' not in b, 'the second run printed %r' % b[:60]
    assert temporaries(t) == [], temporaries(t)


@suite.test()
def ctrl_c_ends_the_wait(t):
    first = first_run_holding_the_directory(t)
    second = t.start(['/HF0', '/OFoutb.prn', 'b.txt'])
    try:
        ends_the_wait(t, first, second)
    finally:
        stop(first, second)


def ends_the_wait(t, first, second):
    shown = read_available(second, 1.0)
    second.send_signal(signal.SIGINT)
    out, err = second.communicate(timeout=10)
    assert second.returncode == -signal.SIGINT, 'status %d' % second.returncode
    assert shown + out == WAITING + b'User Abort!\n', repr(shown + out)
    # The first run's files are its own: the second took none of them along.
    assert os.path.exists(t.path('VORLANE.$$$')), t.files()
    finish_first(t, first)


@suite.test()
def a_directory_without_a_lock_runs_as_before(t):
    # A current directory that can be written but not read cannot be opened
    # to lock it: the run goes on as today.
    who = as_user(VICTIM)
    os.mkdir(t.path('work'))
    os.chmod(t.path('work'), 0o333)
    os.mkdir(t.path('texts'))
    os.chmod(t.path('texts'), 0o777)
    t.write('texts/a.txt', b'MARK-A\r\n', mode=0o644)
    os.chmod(t.dir, 0o755)
    p = t.run(['/HF0', '/OF' + t.path('texts/out.prn'), t.path('texts/a.txt')],
              cwd=t.path('work'), **who)
    os.chmod(t.path('work'), 0o755)
    assert p.returncode == 0, 'status %d:\n%s' % (p.returncode, show(p.stdout))
    assert p.stdout == b'', show(p.stdout)
    assert t.read('texts/out.prn') == b'\rMARK-A\r\n\f'
    assert os.listdir(t.path('work')) == []


if __name__ == '__main__':
    sys.exit(suite.main())
