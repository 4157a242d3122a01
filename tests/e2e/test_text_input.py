#!/usr/bin/env python3
"""Where the text comes from and how it is read: files whose length at open
says nothing of their end, and standard input as the description "-".

Usage: test_text_input.py PROGRAM [TEST_NAME_SUBSTRING]
"""
import os
import random
import resource
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import Skip, Suite, show  # noqa: E402

suite = Suite()
ALSO_INPUT = b'*** Output File is also an Input File! <%s> ***\x07\n'


def run_with_input(t, args, data=b'', stdin=None):
    """Runs the program in the scratch directory with data (or the open file
    stdin) on standard input; returns (status, console bytes)."""
    p = subprocess.run([t.program] + args, cwd=t.dir, env=t.env(), input=None if stdin else data,
                       stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    assert not p.stderr, 'stderr: ' + show(p.stderr)
    return p.returncode, p.stdout


def lines_of(size):
    """About size bytes of numbered lines of words."""
    words = b'alpha beta gamma delta epsilon zeta eta theta iota kappa lambda'
    out, n = [], 0
    while n * 70 < size:
        out.append(b'%07d %s' % (n, words))
        n += 1
    return b'\n'.join(out) + b'\n'


def crlf(text):
    """Lines as printed with /HF0: CR LF ends, the side closed by a form feed."""
    return b'\r' + b''.join(line + b'\r\n' for line in text.split(b'\n')) + b'\f'


@suite.test()
def file_that_claims_no_bytes_is_read_to_its_end(t):
    # /proc/version is a regular file of size 0 that holds one line.
    path = '/proc/version'
    if not os.path.isfile(path) or os.path.getsize(path) != 0:
        raise Skip('no /proc/version of size 0 here')
    with open(path, 'rb') as f:
        want = f.read().rstrip(b'\n')
    p = t.run(['/OFout.prn', '/HF0', '/WC400', path])
    assert p.returncode == 0, 'status %d: %s' % (p.returncode, show(p.stdout))
    got = t.read('out.prn')
    assert got == crlf(want), 'printed %s, expected %s' % (show(got), show(crlf(want)))


@suite.test()
def dash_prints_standard_input_as_a_file_prints(t):
    text = lines_of(9000)
    t.write('same.txt', text)
    status, _ = run_with_input(t, ['/OFpipe.prn', '/HF0', '/WP2', '/AL', '-'], text)
    assert status == 0, 'status %d' % status
    status, _ = run_with_input(t, ['/OFfile.prn', '/HF0', '/WP2', '/AL', 'same.txt'])
    assert t.read('pipe.prn') == t.read('file.prn'), 'standard input printed otherwise than a file'
    # The page header names it.
    status, _ = run_with_input(t, ['/OFhead.prn', '/HF1', '-'], b'one line\n')
    rows = t.read('head.prn').split(b'\r\n')
    assert rows[0].endswith(b' (standard input)'), 'header row %s' % show(rows[0])
    assert rows[2] == b'one line', 'rows %s' % show(b'|'.join(rows[:3]))


@suite.test()
def dash_reads_standard_input_once_and_dot_slash_dash_is_a_file(t):
    t.write('-', b'the file named dash\n')
    status, _ = run_with_input(t, ['/OFout.prn', '/HF0', './-', '-', '-'], b'from the pipe\n')
    assert status == 0, 'status %d' % status
    got = t.read('out.prn')
    want = b'\rthe file named dash\r\n\ffrom the pipe\r\n\f'
    assert got == want, 'printed %s' % show(got)


@suite.test()
def replies_to_the_prompt_come_first_and_the_rest_is_the_text(t):
    status, con = run_with_input(t, ['/OFout.prn', '/HF0', '/IFCON', '-'],
                                 b'/WP2\n\nthe text\nafter the replies\n')
    assert status == 0, 'status %d: %s' % (status, show(con))
    rows = t.read('out.prn').split(b'\r\n')
    assert rows[0] == b'\rthe text' + b' ' * 31 + b'|', 'row 1 %s (not two-up?)' % show(rows[0])
    assert rows[1].startswith(b'after the replies'), 'row 2 %s' % show(rows[1])


@suite.test()
def large_standard_input_in_bounded_memory(t):
    size = 100 * 1000 * 1000
    proc = subprocess.Popen([t.program, '/OFNUL', '/WP2', '-'], cwd=t.dir, env=t.env(),
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    block = lines_of(1 << 20)
    sent = 0
    while sent < size:
        proc.stdin.write(block)
        sent += len(block)
    proc.stdin.close()
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    assert os.waitstatus_to_exitcode(status) == 0, 'status %d: %s' % (status, show(out))
    # A child starts with at most this script's own peak; the text is far larger.
    assert usage.ru_maxrss < 64 * 1024, 'peak RSS %d KiB for %d MB' % (usage.ru_maxrss, size // 10**6)


@suite.test()
def output_that_is_the_file_on_standard_input_is_refused(t):
    t.write('a.txt', b'precious text\r\n')
    with open(t.path('a.txt'), 'rb') as f:
        status, con = run_with_input(t, ['/OFa.txt', '/HF0', '-'], stdin=f)
    assert status == 255, 'status %d' % status
    assert ALSO_INPUT % b'A.TXT' in con, 'console %s' % show(con)
    assert t.read('a.txt') == b'precious text\r\n', 'the input became %r' % t.read('a.txt')


@suite.test()
def ctrl_c_while_standard_input_waits_is_the_abort(t):
    proc = subprocess.Popen([t.program, '/OFout.prn', '-'], cwd=t.dir, env=t.env(),
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    proc.stdin.write(b'some text\n')
    proc.stdin.flush()
    time.sleep(0.5)  # the program waits for more
    proc.send_signal(signal.SIGINT)
    out, err = proc.communicate(timeout=20)
    proc.stdin.close()
    assert proc.returncode == -signal.SIGINT, 'status %d: %s' % (proc.returncode, show(out))
    assert b'User Abort!' in out and b'Error on File Read' not in out, show(out)


def source_with_tabs(rng, count):
    """Lines as C source has them: tabs to indent, tabs before comments."""
    words = ['int', 'x', '=', 'f(a,', 'b);', 'return', 'if', '(n)', '{', '}', '/*', '*/', 'ok']
    out = []
    for _ in range(count):
        line = '\t' * rng.randint(0, 3)
        for _ in range(rng.randint(0, 5)):
            line += rng.choice(words) + rng.choice([' ', '\t', '  ', '\t\t', ' \t'])
        out.append(line.rstrip(' '))
    return out


def printed_rows(data):
    """The text rows of one side printed with /HF0: CR LF ends, a form feed after it."""
    assert data.startswith(b'\r') and data.endswith(b'\r\n\f'), show(data)
    return data[1:-3].split(b'\r\n')


@suite.test()
def tab_stops_match_expand(t):
    if not shutil.which('expand'):
        raise Skip('no expand here')
    rng = random.Random(8)
    for n, extra in ((8, []), (8, ['/AL']), (4, ['/TS3']), (3, [])):
        lines = source_with_tabs(rng, 50)
        t.write('src.c', '\n'.join(lines) + '\n')
        want = subprocess.run(['expand', '-t%d' % n, t.path('src.c')], stdout=subprocess.PIPE,
                              check=True).stdout.decode().split('\n')[:-1]
        args = ['/OFout.prn', '/HF0', '/WC200'] + extra + ['/TT%d' % n, 'src.c']
        status, con = run_with_input(t, args)
        assert status == 0, 'status %d: %s' % (status, show(con))
        rows = [r.decode() for r in printed_rows(t.read('out.prn'))][:len(lines)]
        if '/AL' in extra:
            # The number and its blank stand before the line (a blank line keeps only the number).
            rows = [r[4:] if r.startswith('%03d ' % (i + 1)) else '' if r == '%03d' % (i + 1)
                    else '!' + r for i, r in enumerate(rows)]
        for i, (got, exp) in enumerate(zip(rows, want)):
            assert got == exp.rstrip(' '), '/TT%d %s line %d: %r, expand gives %r' % (
                n, ' '.join(extra), i + 1, got, exp)


@suite.test()
def code_page_of_standard_input_is_found_from_its_first_bytes(t):
    utf8 = 'Grüße aus Köln\n'.encode()
    status, _ = run_with_input(t, ['/OFutf8.prn', '/HF0', '/CP', '/PC850', '-'], utf8)
    assert status == 0 and t.read('utf8.prn') == b'\rGr\x81\xe1e aus K\x94ln\r\n\f', show(
        t.read('utf8.prn'))
    dos = 'Grüße aus Köln\n'.encode('cp437')
    status, _ = run_with_input(t, ['/OFdos.prn', '/HF0', '/CP', '/PC850', '-'], dos)
    assert status == 0 and t.read('dos.prn') == b'\rGr\x81\xe1e aus K\x94ln\r\n\f', show(
        t.read('dos.prn'))


@suite.test()
def pdf_of_more_kinds_of_characters_than_its_table_holds_ends_with_one_row(t):
    # Cyrillic and Latin-1 letters: 128 kinds and 10 more.
    letters = ''.join(chr(c) for c in range(0x410, 0x450)) + ''.join(
        chr(c) for c in range(0xc0, 0xc0 + 74))
    t.write('many.txt', letters.encode() + b'\n')
    status, con = run_with_input(t, ['/PDF', '/OFout.pdf', 'many.txt'])
    if status != 0 and b'Font' in con:
        raise Skip('no font for /PDF here')
    assert status == 0, 'status %d: %s' % (status, show(con))
    row = b"*** %d Character(s) printed as ASCII or '?': over 128 kinds, or wide! ***\x07\n" % (
        len(letters) - 128)
    assert con.endswith(row), show(con)


def run_text(t, args, stdin_path=None):
    """Runs the program, standard input read from stdin_path when given;
    returns (status, console bytes)."""
    if not stdin_path:
        return run_with_input(t, args)
    with open(stdin_path, 'rb') as f:
        return run_with_input(t, args, stdin=f)


@suite.test()
def a_line_too_long_to_hold_prints_the_same_from_a_file_a_pipe_and_converted(t):
    rng = random.Random(3)
    words = [b'alpha', b'beta', b'gamma', b'delta', b'epsilon', b'  ', b'\t']
    line = b' '.join(rng.choice(words) for _ in range(2_000_000))  # some 10 MB
    t.write('long.txt', b'before\n' + line + b'   \nafter\n' + line)
    prints = {}
    for name, args, stdin in (('file', ['long.txt'], None), ('pipe', ['-'], 'long.txt'),
                              ('converted', ['/CP65001', 'long.txt'], None)):
        status, con = run_text(t, ['/OF%s.prn' % name, '/HF0', '/WP2', '/2C', '/TT8'] + args,
                               t.path(stdin) if stdin else None)
        assert status == 0, '%s: status %d: %s' % (name, status, show(con))
        prints[name] = t.read('%s.prn' % name)
    assert prints['pipe'] == prints['file'], 'read from a pipe, the line prints otherwise'
    assert prints['converted'] == prints['file'], 'converted, the line prints otherwise'
    assert prints['file'].count(b'\r\n') > 200000, 'the line was not printed whole'


@suite.test()
def a_sparse_file_prints_in_bounded_memory(t):
    # Its holes are one line of zeros without end, which the filter drops: a
    # run held to a few MiB of address space prints the text around it.
    if os.environ.get('ASAN_OPTIONS') or os.environ.get('UBSAN_OPTIONS'):
        raise Skip('a sanitizer needs the address space this test withholds')
    t.write('small.txt', b'x\n')

    def limited(args, mib):
        limit = mib << 20
        return subprocess.run(
            [t.program] + args, cwd=t.dir, env=t.env(), stdin=subprocess.DEVNULL,
            capture_output=True, timeout=300,
            preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))

    base = next((m for m in range(4, 129, 4)
                 if limited(['/OFNUL', 'small.txt'], m).returncode == 0), None)
    if base is None:
        raise Skip('the program needs more than 128 MiB of address space to start')
    with open(t.path('sparse.txt'), 'wb') as f:
        f.write(b'head text\n')
        f.truncate(2 << 30)
        f.seek(0, os.SEEK_END)
        f.write(b'tail text')
    p = limited(['/OFout.prn', '/HF0', 'sparse.txt'], base + 32)
    assert p.returncode == 0, 'status %d with %d MiB: %s' % (p.returncode, base + 32, show(p.stdout))
    assert t.read('out.prn') == b'\rhead text\r\ntail text\r\n\f', show(t.read('out.prn'))


if __name__ == '__main__':
    sys.exit(suite.main())
