#!/usr/bin/env python3
"""The option passes of the real program: the verbose echo (the program's own
path, a blank and the option line of the last pass, environment first), the
command interpreter of /SHELL once per run and only for a terminal, and on a
terminal the row that opens validation and the leaf-buffer row erased to
their ends instead of padded.
Usage: test_option_passes.py PROGRAM
"""
import os
import re
import subprocess
import sys

from e2e_support import Suite, drain_pty, show, start_on_pty

suite = Suite()
BUFFER_ROW = re.compile(rb'^\d+% of the Leaf-Buffer will be used\.$')


def rows(proc):
    return proc.stdout.decode('latin-1').split('\n')


def echo(scratch):
    return os.path.realpath(scratch.program) + ' '


@suite.test()
def environment_comes_first_in_the_echo(scratch):
    p = scratch.run(['/wp4', '/v', '/wc120/ofout.prn'], env={'VORLANE': '/wp2 /dp2', 'VORX': ''})
    got = rows(p)
    # VORX= adds a blank only, which stays inside the line: only the outer
    # blanks are trimmed, and the echo shows the line before the touching
    # options are separated.
    assert got[0] == echo(scratch) + '/WP2 /DP2  /WP4 /V /WC120/OFOUT.PRN', show(p.stdout)
    assert BUFFER_ROW.match(got[1].encode()), show(p.stdout)
    assert got[2:] == ['*** No File Descriptions! ***', ''], show(p.stdout)
    assert p.returncode == 255, p.returncode


@suite.test()
def no_env_keeps_the_environment_out(scratch):
    p = scratch.run(['/NE', '/V'], env={'VORLANE': '/X'})
    assert rows(p)[0] == echo(scratch) + '/NE /V', show(p.stdout)
    assert p.returncode == 255


@suite.test()
def echo_shows_paths_with_the_slash_typed(scratch):
    scratch.write('big/big.txt', 'text\n')
    scratch.write('out/keep', '')
    p = scratch.run(['/v', '/ofout/x.prn', 'big/big.txt', '/HF0'], env={'VORLANE': '/WP1'})
    assert rows(p)[0] == echo(scratch) + '/WP1 /V /OFOUT/X.PRN BIG/BIG.TXT /HF0', show(p.stdout)


@suite.test()
def names_that_kept_their_blanks_show_them_in_the_echo(scratch):
    scratch.write('final report.txt', 'f\r\n')
    scratch.write('docs/a b.txt', 'ab\r\n')
    p = scratch.run(['/V', '/OFmy out.prn', 'final report.txt', 'docs/a b.txt', 'report.txt'])
    assert rows(p)[0] == echo(scratch) + (
        '/V /OFMY OUT.PRN FINAL REPORT.TXT DOCS/A B.TXT REPORT.TXT'), show(p.stdout)
    assert b'*** File(s) not Found! <REPORT.TXT> ***' in p.stdout, show(p.stdout)
    assert scratch.read('my out.prn').startswith(b'\r'), scratch.files()
    assert p.returncode == 255, p.returncode


def run_on_terminal(scratch, args, env=None):
    proc, master = start_on_pty([scratch.program] + args, scratch.dir,
                                scratch.env(dict({'TERM': 'xterm'}, **(env or {}))))
    return drain_pty(proc, master)[0]


def shell_script(scratch):
    log = scratch.path('shell.log')
    return log, scratch.write('shell.sh', '#!/bin/sh\necho "$@" >> %s\n' % log, 0o755)


@suite.test()
def shell_runs_once_for_a_user_at_a_terminal(scratch):
    # Seen again by the merged pass and named twice: one shell all the same.
    log, shell = shell_script(scratch)
    out = run_on_terminal(scratch, ['/SHELL', '/V', '/SHELL'], {'SHELL': shell, 'VOR': '/DP1'})
    assert scratch.read('shell.log') == b'-i\n', scratch.read('shell.log')
    assert (echo(scratch) + '/DP1 /SHELL /V /SHELL').encode() in out, show(out)


@suite.test()
def shell_never_runs_piped_input(scratch):
    log, shell = shell_script(scratch)
    scratch.write('a.txt', 'text\r\n')
    p = subprocess.run([scratch.program, '/IFCON', '/OFNUL', 'a.txt'], cwd=scratch.dir,
                       env=scratch.env({'SHELL': shell, 'VOR': '/DP1'}),
                       input=b'/SHELL\n\necho PWNED > pwned; id\n', stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=30)
    assert not os.path.exists(log) and not os.path.exists(scratch.path('pwned')), scratch.files()
    assert rows(p) == ['Additional Parameters ', 'Additional Parameters ',
                       '*** Command Shell not started: standard input is not a terminal! ***',
                       ''], show(p.stdout)
    assert p.returncode == 0, p.returncode


@suite.test()
def validation_rows_on_a_terminal(scratch):
    out = run_on_terminal(scratch, ['/V', '/OFOUT.PRN'])
    plain = re.sub(rb'\x1b\[[0-9;]*m', b'', out)
    start = b'\r\x1b[K' + echo(scratch).encode() + b'/V /OFOUT.PRN\r\n'
    assert plain.startswith(start), show(plain)
    row = plain[len(start):].split(b'\r\n')[0]
    assert row.endswith(b'\x1b[K') and BUFFER_ROW.match(row[:-3]), show(row)
    assert b'  ' not in plain, 'blank padding: ' + show(plain)



@suite.test()
def a_shell_glob_of_thousands_of_files_prints_them_all(scratch):
    # As the shell hands over small/*.txt: one argument per file, more than
    # the old limits of 999 tokens and 210 descriptions.
    names = ['small/f%04d.txt' % n for n in range(1200)]
    for n, name in enumerate(names):
        scratch.write(name, 'text of file %d\n' % n)
    p = scratch.run(['/HF0', '/OFOUT.PRN'] + names)
    assert p.returncode == 0 and p.stdout == b'', (p.returncode, show(p.stdout))
    pages = scratch.read('OUT.PRN').split(b'\f')
    assert pages[-1] == b'', show(pages[-1])
    assert [pg.strip(b'\r\n') for pg in pages[:-1]] == \
        [b'text of file %d' % n for n in range(1200)], show(b'\f'.join(pages[:3]))

if __name__ == '__main__':
    sys.exit(suite.main())
