#!/usr/bin/env python3
"""Hostile names and trees: blanks, newlines, 8-bit bytes, leading dashes and
DOS device names in file names; symbolic-link loops and very deep trees
under recursion; a directory of very many files; symbolic links planted at
the names of the program's own temporary files, which end the run unused.

Usage: test_hostile_names.py PROGRAM [TEST_NAME_SUBSTRING]
Environment: VORLANE_MANY_FILES (default 100000) sets the size of the big
directory.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import Suite, show  # noqa: E402

suite = Suite()


def write_raw(t, name, data):
    """Creates a file whose name is given as bytes."""
    with open(os.path.join(os.fsencode(t.dir), name), 'wb') as f:
        f.write(data)


def printed(t, args, timeout=120):
    p = t.run(['/HF0', '/OFout.prn'] + args, timeout=timeout)
    assert not p.stderr, 'stderr: ' + show(p.stderr)
    assert p.returncode == 0, 'status %d:\n%s' % (p.returncode, show(p.stdout))
    return t.read('out.prn'), p


def once_each(out, marks):
    for m in marks:
        n = out.count(m)
        assert n == 1, '%s printed %d times' % (m.decode(), n)


@suite.test()
def names_with_blanks_and_8bit_bytes(t):
    names = {b'my notes.txt': b'MARK-BLANK', b'a b  c.txt': b'MARK-TWO-BLANKS',
             b' leading.txt': b'MARK-LEADING-BLANK', b'caf\xe9.txt': b'MARK-LATIN1',
             b'\xc3\xa9t\xc3\xa9.txt': b'MARK-UTF8', b'chapter-one.txt': b'MARK-LONG',
             b'two.dots.txt': b'MARK-DOTS', b'\xa0\xff.txt': b'MARK-HIGH',
             b'a%20b.txt': b'MARK-ESCAPE-LOOKALIKE', b'100%.txt': b'MARK-PERCENT',
             b'<DIR>.txt': b'MARK-ANGLES', b'a b.txt': b'MARK-ONE-BLANK'}
    for name, mark in names.items():
        write_raw(t, name, mark + b'\r\n')
    out, _ = printed(t, ['*.txt'])
    once_each(out, names.values())


@suite.test()
def long_names_with_one_prefix_and_case_twins(t):
    marks = []
    for i in range(30):
        mark = b'MARK-CHAPTER-%02d-' % i
        write_raw(t, b'chapter-number-%02d.txt' % i, mark + b'\r\n')
        marks.append(mark)
    write_raw(t, b'twin.txt', b'MARK-LOWER-TWIN\r\n')
    write_raw(t, b'TWIN.TXT', b'MARK-UPPER-TWIN\r\n')
    out, _ = printed(t, ['*.txt'])
    once_each(out, marks + [b'MARK-LOWER-TWIN', b'MARK-UPPER-TWIN'])
    out, _ = printed(t, ['chap*.*'])
    once_each(out, marks)


def left_out(p, frame):
    """The paths of the warning rows "*** <frame><path> ***" of a run."""
    rows = [r for r in p.stdout.split(b'\n') if r.startswith(frame)]
    return [r[len(frame):r.rindex(b'> ***')] for r in rows]


NOT_SUPPORTED = b'*** Name not Supported! <'


@suite.test()
def newline_in_a_name_cannot_inject_a_directory(t):
    # A name holding a listing header must not move later entries to /etc.
    write_raw(t, b'a\n Directory of \\etc\n', b'MARK-NEWLINE-1\r\n')
    write_raw(t, b'passwd', b'LOCAL-PASSWD\r\n')
    write_raw(t, b'new\nline.txt', b'MARK-NEWLINE-2\r\n')
    p = t.run(['/HF0', '/OFout.prn', '*.*'])
    out = t.read('out.prn')
    assert b'root:' not in out, 'a file outside the selection was printed'
    once_each(out, [b'LOCAL-PASSWD'])
    assert b'MARK-NEWLINE' not in out, 'a name the listing cannot hold was printed'
    # Each is told on a row of its own, the line feeds shown as "?".
    base = os.path.realpath(t.dir).encode()
    assert sorted(left_out(p, NOT_SUPPORTED)) == sorted(
        [base + b'/a^J Directory of \\etc^J', base + b'/new^Jline.txt']), show(p.stdout)
    assert p.returncode == 255, 'status %d' % p.returncode


@suite.test()
def names_the_listing_cannot_hold_are_told_when_selected(t):
    for name in (b'tab\there.txt', b'back\\slash.txt', b'other\tname.dat', b'sub\tdir/in.txt',
                 b'plain.txt'):
        if b'/' in name:
            os.mkdir(os.path.join(os.fsencode(t.dir), name.split(b'/')[0]))
        write_raw(t, name, b'MARK-' + name.replace(b'\t', b'-') + b'\r\n')
    base = os.path.realpath(t.dir).encode()
    for args, told in ((['*.txt'], [b'/back\\slash.txt', b'/tab^Ihere.txt']),
                       (['/R', '*.txt'], [b'/back\\slash.txt', b'/sub^Idir', b'/tab^Ihere.txt']),
                       (['plain.txt'], [])):
        p = t.run(['/HF0', '/OFout.prn'] + args)
        assert not p.stderr, 'stderr: ' + show(p.stderr)
        assert sorted(left_out(p, NOT_SUPPORTED)) == [base + n for n in told], (args, show(p.stdout))
        assert p.returncode == (255 if told else 0), '%s: status %d' % (args, p.returncode)
        once_each(t.read('out.prn'), [b'MARK-plain.txt'])


@suite.test()
def leading_dashes_are_names(t):
    t.write('-v.txt', 'MARK-ONE-DASH\r\n')
    t.write('--help.txt', 'MARK-TWO-DASHES\r\n')
    t.write('-', 'MARK-LONE-DASH\r\n')
    out, p = printed(t, ['-v.txt', '--help.txt'])
    once_each(out, [b'MARK-ONE-DASH', b'MARK-TWO-DASHES'])
    assert b'Syntax' not in p.stdout, 'a name was taken for --help'


@suite.test()
def dos_device_names_are_plain_files(t):
    names = ['CON', 'NUL', 'PRN', 'AUX', 'LPT1', 'COM1', 'con.txt', 'nul.txt', 'lpt1.txt',
             'com1.txt', 'prn.txt']
    marks = [('MARK-' + n.replace('.', '-')).encode() for n in names]
    for n, m in zip(names, marks):
        t.write(n, m + b'\r\n')
    out, p = printed(t, ['*.*'], timeout=60)
    once_each(out, marks)
    assert b'MARK-' not in p.stdout, 'a text file went to the console'
    out, _ = printed(t, ['con.txt', 'nul.txt', 'com1.txt'], timeout=60)
    once_each(out, [b'MARK-con-txt', b'MARK-nul-txt', b'MARK-com1-txt'])


@suite.test()
def symbolic_link_loops_are_not_followed(t):
    t.write('d/top.txt', 'MARK-TOP\r\n')
    t.write('d/sub/low.txt', 'MARK-LOW\r\n')
    t.write('d/sub/deeper/bottom.txt', 'MARK-BOTTOM\r\n')
    os.symlink('..', t.path('d/sub/up'))
    os.symlink('.', t.path('d/self'))
    os.symlink('../../sub', t.path('d/sub/deeper/again'))
    os.symlink(t.path('d'), t.path('d/sub/deeper/absolute'))
    start = time.time()
    out, _ = printed(t, ['/R', 'd/*.txt'], timeout=60)
    once_each(out, [b'MARK-TOP', b'MARK-LOW', b'MARK-BOTTOM'])
    assert time.time() - start < 30, 'recursion took %.0f s' % (time.time() - start)


@suite.test()
def unreadable_subdirectory_is_told_and_passed_over(t):
    t.write('d/top.txt', 'MARK-TOP\r\n')
    t.write('d/locked/hidden.txt', 'MARK-LOCKED\r\n')
    t.write('d/open/seen.txt', 'MARK-OPEN\r\n')
    who = {}
    if os.geteuid() == 0:  # permissions do not stop root
        who = {'user': 65534, 'group': 65534, 'extra_groups': []}
        for base, dirs, files in os.walk(t.dir):
            os.chmod(base, 0o777)
    os.chmod(t.path('d/locked'), 0)
    try:
        p = t.run(['/HF0', '/R', '/OFout.prn', 'd/*.txt'], **who)
    finally:
        os.chmod(t.path('d/locked'), 0o755)
    assert p.returncode == 255 and not p.stderr, 'status %d %s' % (p.returncode, show(p.stdout))
    told = left_out(p, b'*** Directory not Readable! <')
    assert told == [os.path.realpath(t.path('d/locked')).encode()], show(p.stdout)
    out = t.read('out.prn')
    once_each(out, [b'MARK-TOP', b'MARK-OPEN'])
    assert b'MARK-LOCKED' not in out
    # Without /R the directory is not entered, so nothing is left out.
    os.chmod(t.path('d/locked'), 0)
    try:
        p = t.run(['/HF0', '/OFout.prn', 'd/*.txt'], **who)
    finally:
        os.chmod(t.path('d/locked'), 0o755)
    assert p.returncode == 0 and b'***' not in p.stdout, show(p.stdout)


def make_chain(t, depth, name):
    """depth nested directories called name, a file l<k>.txt on each level k."""
    fd = os.open(t.dir, os.O_RDONLY | os.O_DIRECTORY)
    for k in range(depth + 1):
        f = os.open('l%d.txt' % k, os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd)
        os.write(f, b'DEPTH-%d-\r\n' % k)
        os.close(f)
        if k < depth:
            os.mkdir(name, dir_fd=fd)
            nfd = os.open(name, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
            os.close(fd)
            fd = nfd
    os.close(fd)


@suite.test()
def deep_tree_stops_at_the_recursion_limit(t):
    make_chain(t, 120, 'd')
    out, _ = printed(t, ['/R', '*.txt'], timeout=120)
    for k in range(121):
        n = out.count(b'DEPTH-%d-' % k)
        assert n == (1 if k <= 99 else 0), 'level %d printed %d times' % (k, n)


@suite.test()
def tree_deeper_than_the_longest_path(t):
    make_chain(t, 30, 'x' * 200)  # the deepest paths pass the host's limit of 4096 bytes
    p = t.run(['/HF0', '/OFout.prn', '/R', '*.txt'], timeout=120)
    assert p.returncode == 255 and not p.stderr, 'status %d, stderr %s' % (
        p.returncode, show(p.stderr))
    # The first directory whose path is too long is told; everything above it
    # is printed once.
    base = os.path.realpath(t.dir)
    told = left_out(p, b'*** Path too Long! <')
    assert len(told) == 1, show(p.stdout)
    level = (len(told[0]) - len(base)) // 201
    assert told[0] == (base + ('/' + 'x' * 200) * level).encode(), show(told[0], 80)
    assert len(told[0]) >= 4096 > len(told[0]) - 201
    out = t.read('out.prn')
    for k in range(31):
        assert out.count(b'DEPTH-%d-' % k) == (1 if k < level else 0), 'level %d' % k


@suite.test()
def file_whose_path_is_too_long_is_told(t):
    # A directory just short of the limit, holding a file whose path passes it.
    fd = os.open(t.dir, os.O_RDONLY | os.O_DIRECTORY)
    path = os.path.realpath(t.dir)
    while len(path) + 1 + 200 + 1 + 20 < 4096:
        os.mkdir('x' * 200, dir_fd=fd)
        nfd = os.open('x' * 200, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
        os.close(fd)
        fd = nfd
        path += '/' + 'x' * 200
    fits = 'f' * (4095 - len(path) - 1 - 4) + '.txt'
    long = 'g' * (4096 - len(path) - 1 - 4) + '.txt'
    for name, mark in ((fits, b'MARK-FITS\r\n'), (long, b'MARK-TOO-LONG\r\n')):
        f = os.open(name, os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd)
        os.write(f, mark)
        os.close(f)
    os.close(fd)
    t.write('top.txt', 'MARK-TOP\r\n')
    p = t.run(['/HF0', '/OFout.prn', '/R', '*.txt'], timeout=60)
    assert p.returncode == 255 and not p.stderr, show(p.stdout)
    assert left_out(p, b'*** Path too Long! <') == [(path + '/' + long).encode()], show(p.stdout)
    out = t.read('out.prn')
    once_each(out, [b'MARK-TOP', b'MARK-FITS'])
    assert b'MARK-TOO-LONG' not in out


MANY = int(os.environ.get('VORLANE_MANY_FILES', '100000'))


def empty_files(t, count):
    os.mkdir(t.path('many'))
    fd = os.open(t.path('many'), os.O_RDONLY | os.O_DIRECTORY)
    for i in range(count):
        os.close(os.open('F%06d.TXT' % i, os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd))
    os.close(fd)


@suite.test()
def very_many_files_in_one_directory(t):
    empty_files(t, MANY)
    start = time.time()
    # Four pages a side keep the leaves below the default last leaf (32767).
    out, _ = printed(t, ['/WP2', '/DP2', '/CV', 'many/*.TXT'], timeout=600)
    took = time.time() - start
    # Each empty file is a page of one empty row; a leaf of such pages is one form feed.
    leaves = (MANY + 3) // 4
    assert out.count(b'\f') == leaves, '%d form feeds for %d leaves' % (out.count(b'\f'), leaves)
    print('      %d files printed in %.1f s' % (MANY, took))


@suite.test()
def more_leaves_than_the_default_last_leaf(t):
    count = 32767 + 10
    empty_files(t, count)
    out, _ = printed(t, ['many/*.TXT'], timeout=600)
    assert out.count(b'\f') == count, '%d form feeds for %d files' % (out.count(b'\f'), count)


def planted(t, link, extra_args, dangling):
    victim = t.path('victim.dat')
    with open(victim, 'wb') as f:
        f.write(b'KEEP')
    target = t.path('ghost.dat') if dangling else victim
    os.symlink(target, t.path(link))
    t.write('a.txt', 'MARK-TEXT\r\n')
    p = t.run(['/HF0', '/OFout.prn'] + extra_args + ['a.txt'], timeout=60)
    assert t.read('victim.dat') == b'KEEP', '%s was followed: its target changed' % link
    assert not os.path.exists(t.path('ghost.dat')), '%s was followed: its target was created' % link
    assert not p.stderr, 'stderr: ' + show(p.stderr)
    # Not a file of the run's own making: never written, never removed, and
    # the run says so and ends.
    refused = b'*** Error on Device Open! <%s> ***' % link.encode()
    assert p.returncode == 255 and refused in p.stdout, 'status %d:\n%s' % (
        p.returncode, show(p.stdout))
    assert os.path.islink(t.path(link)), '%s was removed' % link
    assert b'MARK-TEXT' not in (t.read('out.prn') if os.path.exists(t.path('out.prn')) else b'')


def planted_cases():
    cases = [('VORLANE.$$$', []), ('VORLANE.$$$', ['/ND']), ('VORLANE.$01', []),
             ('VORLANE.$01', ['/ND']), ('VOR00001.$$1', ['/IL']),
             ('VOR00001.$$2', ['/IL', '/D', '/H11B', '/H21C'])]
    for link, args in cases:
        for dangling in (False, True):
            yield link, args, dangling


def register_planted(link, args, dangling):
    def case(t):
        planted(t, link, args, dangling)
    case.__name__ = 'planted_link_%s%s_%s_not_followed' % (
        link, ''.join(a.strip('/').lower() for a in args[:1]) and '_' + args[0].strip('/').lower(),
        'dangling' if dangling else 'to_file')
    suite.test()(case)


for _link, _args, _dangling in planted_cases():
    register_planted(_link, _args, _dangling)


if __name__ == '__main__':
    sys.exit(suite.main())
