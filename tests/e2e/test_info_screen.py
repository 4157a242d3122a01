#!/usr/bin/env python3
"""The information screen (/I) shows what this machine offers: the targets of
LPT1..LPT3 and COM1/COM2 (the variable's value, else the device node) and
whether they exist, the shell of /SHELL and where the manual is; 25 rows of
80 columns at most.
Usage: test_info_screen.py PROGRAM
"""
import os
import sys

from e2e_support import Suite, show

suite = Suite()
HERE = os.path.dirname(os.path.abspath(__file__))
MANUAL = os.path.realpath(os.path.join(HERE, '..', '..', 'doc', 'vorlane.1'))


def row(label, what, state=''):
    text = ('  ' + label).ljust(10) + what
    return text.ljust(79 - len(state)) + state if state else text


def state(path):
    return 'exists' if os.path.lexists(path) else 'missing'


def machine_rows(p):
    rows = p.stdout.decode('latin-1').split('\n')
    assert p.returncode == 0 and len(rows) <= 26 and all(len(r) <= 79 for r in rows), show(p.stdout)
    first = rows.index(' On this machine:') + 1
    return rows[first:first + 7]


@suite.test()
def unset_variables_show_the_device_nodes_and_whether_they_exist(scratch):
    got = machine_rows(scratch.run(['/I']))
    for n in (1, 2, 3):
        usb, lp = '/dev/usb/lp%d' % (n - 1), '/dev/lp%d' % (n - 1)
        found = [p for p in (usb, lp) if os.path.lexists(p)]
        what = found[0] if found else usb + ' or ' + lp
        want = row('LPT%d:' % n, '%s (LPT%d not set)' % (what, n), state(found[0]) if found else 'missing')
        assert got[n - 1] == want, '%r\n%r' % (got[n - 1], want)
    for n in (1, 2):
        tty = '/dev/ttyS%d' % (n - 1)
        assert got[2 + n] == row('COM%d:' % n, '%s (COM%d not set)' % (tty, n), state(tty)), got[2 + n]
    assert got[5] == row('/SHELL', '/bin/sh (SHELL not set)', state('/bin/sh')), got[5]
    # The program runs from its build directory in the source tree.
    if os.path.dirname(os.path.dirname(scratch.program)) == os.path.dirname(os.path.dirname(MANUAL)):
        assert got[6] == row('Manual', 'man -l ' + MANUAL), got[6]


@suite.test()
def set_variables_show_their_values(scratch):
    scratch.write('printer.prn', '')
    got = machine_rows(scratch.run(['/I'], env={
        'LPT1': scratch.path('printer.prn'), 'LPT2': '|lp -o raw', 'COM2': scratch.path('no', 'tty'),
        'SHELL': '/bin/sh'}))
    assert got[0] == row('LPT1:', 'LPT1=' + scratch.path('printer.prn'), 'exists'), got[0]
    assert got[1] == row('LPT2:', 'LPT2=|lp -o raw', 'print command'), got[1]
    assert got[4] == row('COM2:', 'COM2=' + scratch.path('no', 'tty'), 'missing'), got[4]
    assert got[5] == row('/SHELL', '/bin/sh (SHELL)', 'exists'), got[5]
    # And a run prints where the screen said: LPT1 is that file.
    scratch.write('A.TXT', 'hello\n')
    p = scratch.run(['/HF0', 'A.TXT'], env={'LPT1': scratch.path('printer.prn')})
    assert p.returncode == 0 and scratch.read('printer.prn') == b'\rhello\r\n\x0c', show(p.stdout)


if __name__ == '__main__':
    sys.exit(suite.main())
