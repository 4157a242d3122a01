#!/usr/bin/env python3
"""Printer ports as print commands and output targets that fail.

Usage: test_print_command.py PROGRAM
"""
import os
import shutil
import subprocess
import sys
import tempfile

from e2e_support import Tally

PROGRAM = os.path.abspath(sys.argv[1])
tally = Tally()
check = tally.named
TEXT = b''.join(b'row %03d\r\n' % i for i in range(150))


def run(d, args, **env):
    full = {'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'HOME': d, 'TZ': 'UTC',
            'LC_ALL': 'C'}
    full.update(env)
    return subprocess.run([PROGRAM] + args, cwd=d, env=full, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)


def slurp(path):
    with open(path, 'rb') as f:
        return f.read()


def test_command_gets_the_bytes(d):
    run(d, ['/HF0', '/DP2', '/OFREF.PRN', 'A.TXT'])
    ref = slurp(os.path.join(d, 'REF.PRN'))
    for port in ('LPT1:', 'LPT2:', 'LPT3:', 'PRN'):
        name = 'LPT1' if port == 'PRN' else port[:4]
        got = os.path.join(d, 'got-' + name)
        p = run(d, ['/HF0', '/DP2', '/OF' + port, 'A.TXT'], **{name: '|cat > "%s"' % got})
        check('%s as a print command receives the exact bytes' % port,
              p.returncode == 0 and p.stdout == b'' and os.path.exists(got) and slurp(got) == ref,
              'status %d, stdout %r' % (p.returncode, p.stdout[:100]))


def test_command_output_stays_off_the_console(d):
    p = run(d, ['/HF0', 'A.TXT'], LPT1='|cat >/dev/null; echo request id is laser-7')
    check("the command's own output goes to standard error",
          p.returncode == 0 and p.stdout == b'' and b'request id is laser-7' in p.stderr,
          'stdout %r stderr %r' % (p.stdout, p.stderr))


def test_one_job_per_printing(d):
    jobs = os.path.join(d, 'jobs')
    cmd = '|cat >/dev/null; echo job >> "%s"' % jobs
    run(d, ['/HF0', 'A.TXT'], LPT1=cmd)
    run(d, ['/IL', '/HF0', 'A.TXT'], LPT1=cmd)
    # The open at run start in isolate-leaves mode only proves the device:
    # it starts no empty print job.
    check('each run starts one print job', slurp(jobs) == b'job\njob\n', repr(slurp(jobs)))


def test_failures(d):
    ro = os.path.join(d, 'READONLY.PRN')
    with open(ro, 'wb'):
        pass
    os.chmod(ro, 0o444)
    ro_arg = 'READONLY.PRN'
    if os.access(ro, os.W_OK):  # root writes anyway; sysfs refuses even root
        ro_arg = '/sys/kernel/notes'
    ro_shown = ro_arg.upper().replace('/', '\\')
    cases = [
        ('a command that exits at once', [], {'LPT1': '|true'},
         b'*** Error on Device Output! <LPT1:BIN> ***\x07\n 57=ErrNbr 0=ErrLin'),
        ('a command that fails', [], {'LPT1': '|cat >/dev/null; exit 2'},
         b'*** Error on Device Output! <LPT1:BIN> ***\x07\n 57=ErrNbr 0=ErrLin'),
        ('a command that stops reading', ['/OFLPT3:'], {'LPT3': '|head -c 10 >/dev/null'},
         b'*** Error on Device Output! <LPT3:BIN> ***\x07\n 57=ErrNbr 0=ErrLin'),
        # A failed open names what it tried, the system's reason, and for a
        # port how to choose another.
        ('a printer device that is missing', [], {'LPT1': os.path.join(d, 'no', 'lp0')},
         b'*** Error on Device Open! <LPT1:BIN> ***\x07\n 76=ErrNbr 0=ErrLin\n'
         b'Tried LPT1=' + os.path.join(d, 'no', 'lp0').encode() +
         b': No such file or directory; /OF or LPT1=... chooses another.\n'),
        ('a path in a missing directory', ['/OFmissing\\out.prn'], {},
         b'*** Error on Device Open! <MISSING\\OUT.PRN> ***\x07\n 76=ErrNbr 0=ErrLin\n'
         b'Tried missing/out.prn: No such file or directory.\n'),
        ('a full disk', ['/OF/dev/full'], {},
         b'*** Error on Device Output! <\\DEV\\FULL> ***\x07\n 61=ErrNbr 0=ErrLin'),
        ('a read-only target', ['/OF' + ro_arg], {},
         b'*** Error on Device Open! <' + ro_shown.encode() + b'> ***\x07\n 70=ErrNbr 0=ErrLin\n'
         b'Tried ' + ro_arg.encode() + b': Permission denied.\n'),
    ]
    for name, args, env, message in cases:
        p = run(d, args + ['/HF0', 'BIG.TXT'], **env)
        check(name + ': message and status 255', p.returncode == 255 and p.stdout == message,
              'status %d, stdout %r' % (p.returncode, p.stdout))


def main():
    d = tempfile.mkdtemp(prefix='vorlane-print-')
    try:
        with open(os.path.join(d, 'A.TXT'), 'wb') as f:
            f.write(TEXT)
        with open(os.path.join(d, 'BIG.TXT'), 'wb') as f:
            # More than a pipe holds, so an early exit shows while writing.
            f.write(TEXT * 100)
        test_command_gets_the_bytes(d)
        test_command_output_stays_off_the_console(d)
        test_one_job_per_printing(d)
        test_failures(d)
    finally:
        shutil.rmtree(d, ignore_errors=True)
    return tally.summary()


if __name__ == '__main__':
    sys.exit(main())
