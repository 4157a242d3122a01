#!/usr/bin/env python3
"""Faults from outside: a full disk, a missing directory, unreadable and
vanishing input, a print command or serial peer that goes away, and Ctrl+C
at random moments. Each must end with its message and status 255 (Ctrl+C:
by its signal), never with a crash or a run reported as successful, and never
leave wrong output.

Usage: test_faults.py PROGRAM [TEST_NAME_SUBSTRING]
Environment: VORLANE_ABORT_RUNS (default 40) sets how many interrupted runs.
"""
import os
import pty
import random
import re
import resource
import select
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import Skip, Suite, expect_failure, show  # noqa: E402

suite = Suite()
OPEN = '*** Error on Device Open! '
OUTPUT = '*** Error on Device Output! '


def text(lines, width=60):
    rnd = random.Random(lines)
    words = ['alpha', 'beta', 'gamma', 'delta', 'epsilon', 'zeta', 'eta', 'theta']
    out = []
    for i in range(lines):
        line = 'L%06d' % i
        while len(line) < width:
            line += ' ' + rnd.choice(words)
        out.append(line)
    return ('\r\n'.join(out) + '\r\n').encode()


def slash_name(want):
    return lambda shown: shown.replace('\\', '/').lower() == want.lower()


@suite.test()
def disk_full_direct(t):
    t.write('a.txt', text(200))
    p = t.run(['/OF/dev/full', 'a.txt'])
    expect_failure(p, OUTPUT, 61, slash_name('/dev/full'))


@suite.test()
def disk_full_while_printing_leaf_files(t):
    t.write('a.txt', text(200))
    p = t.run(['/IL', '/OF/dev/full', 'a.txt'])
    expect_failure(p, OUTPUT, 61, slash_name('/dev/full'))


@suite.test()
def output_directory_missing(t):
    t.write('a.txt', text(5))
    p = t.run(['/OFnodir\\out.prn', 'a.txt'])
    expect_failure(p, OPEN, 76, slash_name('nodir/out.prn'))
    assert not os.path.exists(t.path('nodir')), 'a directory was created'


ALSO_INPUT = b'*** Output File is also an Input File! <%s> ***\x07\n'


@suite.test()
def output_file_that_is_also_an_input_is_not_destroyed(t):
    t.write('a.txt', b'precious text\r\n')
    t.write('b.txt', b'more text\r\n')
    os.link(t.path('b.txt'), t.path('hard.prn'))
    os.symlink('a.txt', t.path('soft.prn'))
    cases = [(['/OFa.txt', 'a.txt'], {}, b'A.TXT'),
             (['/A', '/OFA.TXT', '*.txt'], {}, b'A.TXT'),
             (['/IL', '/OFhard.prn', '*.txt'], {}, b'HARD.PRN'),
             (['/OFsoft.prn', 'a.txt'], {}, b'SOFT.PRN'),
             (['/OFLPT1:', 'b.txt'], {'LPT1': t.path('b.txt')}, b'LPT1:BIN')]
    for args, env, name in cases:
        p = t.run(args, env=env)
        assert p.returncode == 255 and p.stdout == ALSO_INPUT % name, '%s: status %d %s' % (
            args, p.returncode, show(p.stdout))
        assert t.read('a.txt') == b'precious text\r\n', '%s: the input became %r' % (
            args, t.read('a.txt')[:40])
        assert t.read('b.txt') == b'more text\r\n', args
        assert sorted(t.files()) == ['a.txt', 'b.txt', 'hard.prn', 'soft.prn'], t.files()


@suite.test()
def output_named_like_a_temporary_file(t):
    t.write('a.txt', b'MARK-TEXT\r\n')
    for name, extra in (('VORLANE.$$$', []), ('vorlane.$$$', []), ('VOR00001.$$1', ['/IL']),
                        ('VORLANE.$01', ['/ND'])):
        p = t.run(['/HF0', '/OF' + name] + extra + ['a.txt'])
        assert p.returncode == 255 and p.stdout.endswith(ALSO_INPUT % name.upper().encode()), (
            'output %s: status %d %s' % (name, p.returncode, show(p.stdout)))
        for f in t.files():
            if f != 'a.txt':
                os.unlink(t.path(f))


@suite.test()
def closed_standard_streams(t):
    # With 0, 1 and 2 closed, the files the program opens get those numbers:
    # console text must not land in the list file, a leaf file or the output.
    t.write('a.txt', text(300))
    for extra in ([], ['/IL', '/D', '/H11B', '/H21C']):
        args = ['/V', '/HF0', '/OFref.prn'] + extra + ['a.txt']
        assert t.run(args).returncode == 0
        args[2] = '/OFout.prn'

        def close_all():
            for fd in (0, 1, 2):
                os.close(fd)
        done = subprocess.run([t.program] + args, cwd=t.dir, env=t.env(), preexec_fn=close_all,
                              timeout=60)
        assert done.returncode == 0, 'status %d with %s' % (done.returncode, extra)
        assert t.read('out.prn') == t.read('ref.prn'), 'the output differs with %s' % extra
        assert sorted(t.files()) == ['a.txt', 'out.prn', 'ref.prn'], t.files()


@suite.test()
def output_that_cannot_be_opened(t):
    t.write('a.txt', text(5))
    os.mkdir(t.path('sub'))
    for target, number in (('sub', 75), ('x' * 300, 64), ('a.txt\\x', 76)):
        p = t.run(['/OF' + target, 'a.txt'])
        expect_failure(p, OPEN, number, lambda shown: shown.lower() == target.lower())
        assert t.read('a.txt') == text(5), 'the input changed'


@suite.test()
def two_runs_in_one_directory_keep_apart(t):
    t.write('a.txt', b'file a\r\n' * 20000)
    t.write('b.txt', b'file b\r\n' * 20000)
    for attempt in range(10):
        first = t.start(['/HF0', '/OFouta.prn', 'a.txt'])
        second = t.run(['/HF0', '/OFoutb.prn', 'b.txt'])
        first.communicate(timeout=60)
        assert first.returncode == 0 and second.returncode == 0, 'attempt %d: status %d and %d' % (
            attempt, first.returncode, second.returncode)
        a, b = t.read('outa.prn'), t.read('outb.prn')
        assert b'file a' in a and b'file b' not in a, 'attempt %d: the first run printed b' % attempt
        assert b'file b' in b and b'file a' not in b, 'attempt %d: the second run printed a' % attempt


class TinyDisk:
    """A 256 KB tmpfs as the current directory, where root may mount one."""

    def __init__(self, t):
        self.path = t.path('tiny')
        os.mkdir(self.path)
        if os.geteuid() != 0:
            raise Skip('mounting a small file system needs root')
        done = subprocess.run(['mount', '-t', 'tmpfs', '-o', 'size=256k', 'tmpfs', self.path],
                              capture_output=True)
        if done.returncode != 0:
            raise Skip('cannot mount a tmpfs here: ' + done.stderr.decode(errors='replace').strip())

    def fill(self):
        fd = os.open(os.path.join(self.path, 'filler'), os.O_WRONLY | os.O_CREAT)
        try:
            while True:
                os.write(fd, b'x' * 4096)
        except OSError:
            pass
        finally:
            os.close(fd)

    def close(self):
        subprocess.run(['umount', self.path], capture_output=True)


@suite.test()
def leaf_files_fill_the_disk(t):
    t.write('big.txt', b'some text for the leaf files\r\n' * 40000)
    disk = TinyDisk(t)
    try:
        p = t.run(['/IL', '/HF0', '/OF' + t.path('out.prn'), t.path('big.txt')], cwd=disk.path)
        # The leaf file that could not take its side, not the printer.
        expect_failure(p, OUTPUT, 61, lambda shown: re.fullmatch(r'VOR\d{5}\.\$\$[12]', shown))
    finally:
        disk.close()


@suite.test()
def capture_file_on_a_full_disk(t):
    t.write('a.txt', text(5))
    disk = TinyDisk(t)
    try:
        disk.fill()
        p = t.run(['/HF0', '/OF' + t.path('out.prn'), t.path('a.txt')], cwd=disk.path)
        assert p.returncode == 255, 'status %d' % p.returncode
        assert b' 61=ErrNbr' in p.stdout, 'the full disk is not reported:\n' + show(p.stdout)
    finally:
        disk.close()


def as_other_user():
    """Permissions do not stop root: run the program as nobody instead."""
    if os.geteuid() != 0:
        return {}
    try:
        probe = subprocess.run(['true'], user=65534, group=65534, extra_groups=[],
                               capture_output=True)
    except OSError:
        probe = None
    if probe is None or probe.returncode != 0:
        raise Skip('running as root and cannot switch to user nobody')
    return {'user': 65534, 'group': 65534, 'extra_groups': []}


@suite.test()
def unreadable_input(t):
    who = as_other_user()
    os.chmod(t.dir, 0o777)
    # A name without an extension is shown without the dot its list-file
    # record adds ("Makefile." is another name here).
    for name in ('a.txt', 'Makefile'):
        t.write(name, text(5), mode=0)
        p = t.run(['/OFout.prn', name], **who)
        expect_failure(p, OPEN, 70, lambda shown: shown == os.path.realpath(t.dir) + '/' + name)
        os.unlink(t.path(name))


@suite.test()
def input_vanishes_between_listing_and_printing(t):
    # The output is a FIFO: the program waits in its open, after the list file
    # is complete and before the first text file is read.
    t.write('a.txt', b'first file\r\n')
    t.write('b.txt', b'second file\r\n')
    os.mkfifo(t.path('out.fifo'))
    proc = t.start(['/OFout.fifo', 'a.txt', 'b.txt'])
    listed = t.path('VORLANE.$$$')
    deadline = time.time() + 20
    while time.time() < deadline:
        if os.path.exists(listed) and b'b.txt' in open(listed, 'rb').read().lower():
            break
        time.sleep(0.01)
    else:
        proc.kill()
        raise AssertionError('the list file never named b.txt')
    os.unlink(t.path('b.txt'))
    # What a.txt composed is still in the side buffer when b.txt fails.
    with open(t.path('out.fifo'), 'rb') as fifo:
        fifo.read()
    out, err = proc.communicate(timeout=30)
    result = subprocess.CompletedProcess(proc.args, proc.returncode, out, err)
    expect_failure(result, OPEN, 53, lambda shown: shown.lower().endswith('/b.txt'))
    assert not os.path.exists(t.path('b.txt')), 'the vanished file was created again'


def check_command_dies(t, command, size_lines):
    t.write('a.txt', text(size_lines))
    p = t.run(['/OFLPT1:', 'a.txt'], env={'LPT1': '|' + command}, timeout=60)
    expect_failure(p, OUTPUT, None, lambda shown: shown == 'LPT1:BIN')


@suite.test()
def print_command_fails_at_once_large_output(t):
    check_command_dies(t, 'exit 1', 20000)


@suite.test()
def print_command_fails_small_output(t):
    # Everything fits the pipe; only the command's exit status tells.
    check_command_dies(t, 'cat >/dev/null; exit 3', 3)


@suite.test()
def print_command_stops_reading(t):
    check_command_dies(t, 'head -c 100 >/dev/null', 20000)


@suite.test()
def print_command_killed_by_signal(t):
    check_command_dies(t, 'kill -9 $$', 20000)


@suite.test()
def print_command_that_works_is_success(t):
    t.write('a.txt', b'hello\r\n')
    p = t.run(['/HF0', 'a.txt'], env={'LPT1': '|cat > "%s"' % t.path('got.prn')})
    assert p.returncode == 0, 'status %d: %s' % (p.returncode, show(p.stdout))
    assert b'hello' in t.read('got.prn')


@suite.test()
def serial_peer_closes(t):
    master, slave = pty.openpty()
    name = os.ttyname(slave)
    t.write('a.txt', text(20000))
    proc = t.start(['/OFCOM1:9600N81', 'a.txt'], env={'COM1': name})
    got = b''
    deadline = time.time() + 20
    while len(got) < 2000 and time.time() < deadline:
        ready, _, _ = select.select([master], [], [], 0.2)
        if ready:
            got += os.read(master, 4096)
    # The peer goes away for good: both ends of the pseudo-terminal close.
    os.close(master)
    os.close(slave)
    try:
        out, err = proc.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        raise AssertionError('the program hangs after the serial peer closed')
    result = subprocess.CompletedProcess(proc.args, proc.returncode, out, err)
    assert got.startswith(b'\r'), 'the serial peer saw %r' % got[:20]
    expect_failure(result, OUTPUT, 57, lambda shown: shown.startswith('COM1:9600,N,8,1,BIN'))


def abort_while_blocked(proc, wait=0.5, grace=10):
    time.sleep(wait)
    assert proc.poll() is None, 'the run ended before it blocked'
    proc.send_signal(signal.SIGINT)
    try:
        out, err = proc.communicate(timeout=grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        raise AssertionError('Ctrl+C does not end a blocked run')
    # Ended by the signal itself, as a shell expects, after the abort's row.
    assert proc.returncode == -signal.SIGINT, 'status %d: %s' % (proc.returncode, show(out))
    assert out.endswith(b'User Abort!\n'), 'console ends %r' % out[-80:]
    assert not err, 'stderr: ' + show(err)


@suite.test()
def ctrl_c_while_the_print_command_does_not_read(t):
    t.write('a.txt', text(20000))
    # The command's own output is kept off our pipes: the run ends at once,
    # and the command is stopped before its input ends.
    abort_while_blocked(t.start(['/OFLPT1:', 'a.txt'], env={'LPT1': '|exec sleep 15 >/dev/null 2>&1'}))


@suite.test()
def ctrl_c_at_the_additional_parameters_prompt(t):
    t.write('a.txt', text(5))
    proc = subprocess.Popen([t.program, '/IFCON', '/OFout.prn', 'a.txt'], cwd=t.dir,
                            env=t.env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    try:
        abort_while_blocked(proc)
    finally:
        proc.stdin.close()


@suite.test()
def ctrl_c_while_opening_an_output_nobody_reads(t):
    t.write('a.txt', text(5))
    os.mkfifo(t.path('out.fifo'))
    abort_while_blocked(t.start(['/OFout.fifo', 'a.txt']))


@suite.test()
def ctrl_c_while_the_serial_printer_holds_x_off(t):
    master, slave = pty.openpty()
    t.write('a.txt', text(20000))
    proc = t.start(['/OFCOM1:9600N81', 'a.txt'], env={'COM1': os.ttyname(slave)})
    try:
        select.select([master], [], [], 5)
        os.read(master, 100)
        os.write(master, b'\x13')  # X-Off, and no X-On ever
        abort_while_blocked(proc, wait=1.0)
    finally:
        os.close(master)
        os.close(slave)


@suite.test()
def ctrl_c_while_reading_an_endless_input_file(t):
    # Blank lines without end: nothing is held, and only Ctrl+C stops it.
    t.write('a.txt', 'text\r\n')
    os.mkfifo(t.path('endless.lst'))
    writer = subprocess.Popen(['sh', '-c', 'exec yes "" > endless.lst'], cwd=t.dir,
                              stderr=subprocess.DEVNULL)
    proc = t.start(['/IFendless.lst', '/OFout.prn', 'a.txt'])
    try:
        abort_while_blocked(proc, wait=0.5, grace=3)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.communicate()
        writer.kill()
        writer.wait()


def within_memory(proc, limit_mib, timeout):
    """Waits for proc, stopping it once its resident memory passes the limit
    (so a fault cannot take the machine's memory). Returns its exit status."""
    deadline = time.time() + timeout
    while proc.poll() is None:
        try:
            with open('/proc/%d/status' % proc.pid) as f:
                rss = next((int(l.split()[1]) for l in f if l.startswith('VmHWM:')), 0) / 1024
        except (OSError, StopIteration):
            rss = 0
        if rss > limit_mib or time.time() > deadline:
            proc.kill()
            proc.communicate()
            raise AssertionError('stopped at %.0f MiB after %.1f s' % (rss, time.time() - deadline + timeout))
        time.sleep(0.005)
    return proc.returncode


@suite.test()
def parameters_without_line_ends_are_never_held_whole(t):
    # /dev/zero is one endless line; before, it took all memory there is.
    t.write('a.txt', 'text\r\n')
    t.write('one.lst', b'/V\n' + b'x' * 40000 + b'\n')
    for args, stdin, name in ((['/IF/dev/zero'], subprocess.DEVNULL, b'\\DEV\\ZERO'),
                              (['/IFone.lst'], subprocess.DEVNULL, b'ONE.LST'),
                              (['/IFCON'], open('/dev/zero', 'rb'), b'CON')):
        proc = subprocess.Popen([t.program] + args + ['/OFout.prn', 'a.txt'], cwd=t.dir,
                                env=t.env(), stdin=stdin, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        status = within_memory(proc, 200, 20)
        out = proc.stdout.read()
        assert status == 255, '%s: status %d' % (args, status)
        assert b'*** Parameter line too long (32767 at most)! <%s> ***\x07\n' % name in out, (
            '%s: %s' % (args, show(out)))
        assert not os.path.exists(t.path('out.prn'))


@suite.test()
def standard_input_is_read_in_blocks(t):
    # The replies come from a file: read a block at a time, the offset passes
    # the empty reply that ends them (a byte at a time it would stop there).
    t.write('a.txt', b'MARK-A\r\n')
    t.write('replies', b'/HF0\na.txt\n\n' + b'# not read as a reply\n' * 100)
    with open(t.path('replies'), 'rb') as replies:
        p = subprocess.run([t.program, '/IFCON', '/OFout.prn'], cwd=t.dir, env=t.env(),
                           stdin=replies, capture_output=True, timeout=30)
        offset = os.lseek(replies.fileno(), 0, os.SEEK_CUR)
    assert p.returncode == 0, 'status %d %s' % (p.returncode, show(p.stdout))
    assert t.read('out.prn') == b'\rMARK-A\r\n\f', t.read('out.prn')
    assert offset > len(b'/HF0\na.txt\n\n'), 'standard input was read up to %d only' % offset


def limited(t, args, mib):
    """Runs the program with at most mib MiB of address space."""
    limit = mib << 20
    return subprocess.run([t.program] + args, cwd=t.dir, env=t.env(), stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=120,
                          preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))


@suite.test()
def no_memory_left_ends_the_run_cleanly(t):
    # A directory listing is held whole to be sorted: one of 40,000 long
    # names needs tens of MiB more than a run needs otherwise.
    t.write('a.txt', b'MARK-A\r\n')
    base = next((m for m in range(4, 65, 2)
                 if limited(t, ['/OFNUL', 'a.txt'], m).returncode == 0), None)
    if base is None:
        raise Skip('the program needs more than 64 MiB of address space to start (sanitizers?)')
    os.mkdir(t.path('many'))
    fd = os.open(t.path('many'), os.O_RDONLY | os.O_DIRECTORY)
    for i in range(40000):
        os.close(os.open('%06d-%s.txt' % (i, 'n' * 240), os.O_WRONLY | os.O_CREAT, 0o644,
                         dir_fd=fd))
    os.close(fd)
    p = limited(t, ['/OFout.prn', 'a.txt', 'many/*.txt'], base + 8)
    assert p.returncode == 255, 'status %d with %d MiB: %s' % (p.returncode, base + 8, show(p.stdout))
    assert p.stdout.endswith(b'*** Out of Memory! ***\x07\n'), show(p.stdout)
    assert not p.stderr, show(p.stderr)
    assert sorted(t.files()) == ['a.txt', 'many'], 'left behind: %s' % t.files()


def replace_listed_file(t, args, name, replace):
    """The run lists name, waits to open its FIFO output; name is replaced
    meanwhile. Returns the finished run."""
    os.mkfifo(t.path('out.fifo'))
    proc = t.start(args)
    listed = t.path('VORLANE.$$$')
    deadline = time.time() + 20
    while not (os.path.exists(listed) and name.encode() in open(listed, 'rb').read().lower()):
        if time.time() > deadline:
            proc.kill()
            proc.communicate()
            raise AssertionError('the list file never named ' + name)
        time.sleep(0.01)
    os.unlink(t.path(name))
    replace(t.path(name))
    fifo = os.open(t.path('out.fifo'), os.O_RDONLY | os.O_NONBLOCK)
    deadline = time.time() + 20
    try:
        while time.time() < deadline:  # drained until the run closes it
            if select.select([fifo], [], [], 0.1)[0] and not os.read(fifo, 65536):
                break
    finally:
        os.close(fifo)
    try:
        out, err = proc.communicate(timeout=max(1, deadline - time.time()))
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        raise AssertionError('the run blocks on %s' % name)
    return subprocess.CompletedProcess(proc.args, proc.returncode, out, err)


@suite.test()
def a_text_file_that_is_no_regular_file_is_refused(t):
    for what, replace in (('a FIFO', os.mkfifo), ('a directory', os.mkdir),
                          ('a link to a device', lambda p: os.symlink('/dev/zero', p))):
        t.write('a.txt', b'first file\r\n')
        t.write('b.txt', b'second file\r\n')
        p = replace_listed_file(t, ['/OFout.fifo', 'a.txt', 'b.txt'], 'b.txt', replace)
        expect_failure(p, OPEN, 75, lambda shown: shown.lower().endswith('/b.txt'))
        for f in t.files():
            (os.rmdir if os.path.isdir(t.path(f)) else os.unlink)(t.path(f))


def interrupted_runs(t, args, runs, sig=signal.SIGINT, existing=b''):
    """Interrupts the same run at random moments after its list file exists;
    each must end with User Abort! and the signal, its output a prefix of a full run."""
    t.write('a.txt', text(40000))
    t.write('b.txt', text(20000, width=150))
    full_args = args + ['/HF0', '/OFout.prn', 'a.txt', 'b.txt']
    if existing:
        t.write('out.prn', existing)
    ref = t.run(full_args)
    assert ref.returncode == 0, 'reference run: status %d %s' % (ref.returncode, show(ref.stdout))
    full = t.read('out.prn')

    def fresh_start():
        for leftover in ('out.prn', 'VORLANE.$$$'):
            if os.path.exists(t.path(leftover)):
                os.unlink(t.path(leftover))
        if existing:
            t.write('out.prn', existing)
        proc = t.start(full_args)
        while proc.poll() is None and not os.path.exists(t.path('VORLANE.$$$')):
            time.sleep(0.0005)
        return proc, time.time()

    # The window to hit is what a run has left once its list file exists;
    # the fastest of a few runs, and of every run that ends unhurt, so that a
    # slow moment of a loaded machine does not make the later waits too long.
    took = None
    for _ in range(3):
        proc, since = fresh_start()
        proc.communicate(timeout=60)
        left = time.time() - since
        took = left if took is None else min(took, left)
    rnd = random.Random(1234)
    aborted = 0
    for i in range(runs):
        proc, since = fresh_start()
        time.sleep(rnd.uniform(0, took))
        if proc.poll() is None:
            proc.send_signal(sig)
        out, err = proc.communicate(timeout=60)
        got = t.read('out.prn') if os.path.exists(t.path('out.prn')) else b''
        assert got.startswith(existing), 'the output file lost what it held before the run'
        where = 'run %d (%s)' % (i, ' '.join(args) or 'direct')
        assert not err, '%s: stderr %s' % (where, show(err))
        if proc.returncode == 0:
            assert got == full, '%s: finished but its output differs' % where
            took = min(took, time.time() - since)
            continue
        aborted += 1
        assert proc.returncode == -sig, '%s: status %d' % (where, proc.returncode)
        assert out.endswith(b'User Abort!\n'), '%s: console ends %r' % (where, out[-60:])
        assert full.startswith(got), '%s: output of %d bytes is not a prefix of the full output' % (
            where, len(got))
    assert aborted > runs // 4, 'only %d of %d runs were interrupted' % (aborted, runs)
    print('      %d of %d runs interrupted; a run has %.2f s left once its list file exists' % (aborted, runs, took))


RUNS = int(os.environ.get('VORLANE_ABORT_RUNS', '40'))


@suite.test()
def ctrl_c_at_random_moments_direct(t):
    interrupted_runs(t, [], RUNS)


@suite.test()
def ctrl_c_at_random_moments_leaf_files(t):
    interrupted_runs(t, ['/IL', '/WP2', '/D', '/H11B', '/H21C'], RUNS)


@suite.test()
def ctrl_c_while_appending_keeps_what_was_there(t):
    interrupted_runs(t, ['/A'], max(5, RUNS // 4), existing=b'EARLIER OUTPUT\r\n')


@suite.test()
def sigterm_is_an_abort_too(t):
    interrupted_runs(t, ['/WP3', '/WC240'], max(5, RUNS // 4), sig=signal.SIGTERM)


if __name__ == '__main__':
    sys.exit(suite.main())
