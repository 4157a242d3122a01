#!/usr/bin/env python3
"""Screen colours on a terminal: the help screen in the normal colour of the
scheme (green, or light grey with /M), highlighted rows of the information
screen in blinking yellow, and the console left in its normal state."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import drain_pty, start_on_pty  # noqa: E402

GREEN = b'\x1b[0;32m'
BLINK_YELLOW = b'\x1b[0;5;93m'
RESET = b'\x1b[0m'
SGR = re.compile(rb'\x1b\[[0-9;]*m')


def run(program, args, env_extra=None):
    env = {'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'TERM': 'xterm', 'LC_ALL': 'C'}
    env.update(env_extra or {})
    with tempfile.TemporaryDirectory() as d:
        out, status = drain_pty(*start_on_pty([program] + args, d, env))
    return status, out


def main():
    program = os.path.abspath(sys.argv[1])
    passed = failed = 0

    def check(name, ok):
        nonlocal passed, failed
        if ok:
            passed += 1
        else:
            failed += 1
            print('FAIL', name)

    status, out = run(program, ['/?'])
    check('help status', status == 0)
    title = out.find(b'VORLANE ')
    check('help title in green', title > 0 and out.rfind(GREEN, 0, title) >= 0)
    check('help rows all green', BLINK_YELLOW not in out and b'\x1b[0;37' not in out)
    check('help leaves the console normal', out.rstrip(b'\r\n').endswith(RESET))
    check('help names neither the background nor light grey',
          not any(b';40' in c or b';37' in c for c in SGR.findall(out)))

    status, out = run(program, ['/M', '/?'])
    check('mono help status', status == 0)
    title = out.find(b'VORLANE ')
    check('mono help in light grey', title > 0 and set(SGR.findall(out[:title])) <= {RESET})
    check('mono help rows never green', GREEN not in out[title:])
    check('mono help text', b'/RLO=ReversLeafOrder' in out)

    status, out = run(program, ['/I'])
    check('info status', status == 0)
    check('info has a highlighted row', BLINK_YELLOW in out)
    check('info leaves the console normal', out.rstrip(b'\r\n').endswith(RESET))

    status, out = run(program, ['/X'])
    check('invalid option status', status == 255)
    check('invalid option text', b'*** Invalid Option! </X> ***' in out)

    print('%d passed, %d failed' % (passed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
