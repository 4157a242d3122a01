#!/usr/bin/env python3
"""Printer ports as print commands and output targets that fail.

Usage: test_print_command.py PROGRAM
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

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
         b'*** Error on Device Output! <LPT1:BIN> ***\x07\n 57=ErrNbr 0=ErrLin\n'),
        ('a command that fails', [], {'LPT1': '|cat >/dev/null; exit 2'},
         b'*** Error on Device Output! <LPT1:BIN> ***\x07\n 57=ErrNbr 0=ErrLin\n'),
        ('a command that stops reading', ['/OFLPT3:'], {'LPT3': '|head -c 10 >/dev/null'},
         b'*** Error on Device Output! <LPT3:BIN> ***\x07\n 57=ErrNbr 0=ErrLin\n'),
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
         b'*** Error on Device Output! <\\DEV\\FULL> ***\x07\n 61=ErrNbr 0=ErrLin\n'),
        ('a read-only target', ['/OF' + ro_arg], {},
         b'*** Error on Device Open! <' + ro_shown.encode() + b'> ***\x07\n 70=ErrNbr 0=ErrLin\n'
         b'Tried ' + ro_arg.encode() + b': Permission denied.\n'),
    ]
    for name, args, env, message in cases:
        p = run(d, args + ['/HF0', 'BIG.TXT'], **env)
        check(name + ': message and status 255', p.returncode == 255 and p.stdout == message,
              'status %d, stdout %r' % (p.returncode, p.stdout))


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    with open('/proc/%d/stat' % pid) as f:  # a zombie is gone all but its entry
        return f.read().rsplit(')', 1)[1].split()[0] != 'Z'


def test_an_aborted_run_cancels_the_job(d):
    # A slow printer, so the run is still writing when it is stopped; what
    # the command runs in the background must stop with it.
    cmd = ('|cd "%s" && echo $$ > pid && (sleep 60 & echo $! > bg; wait) & '
           'while read l; do sleep 0.001; done; echo queued > job' % d)
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        for name in ('pid', 'bg', 'job'):
            if os.path.exists(os.path.join(d, name)):
                os.unlink(os.path.join(d, name))
        env = {'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'HOME': d, 'TZ': 'UTC',
               'LC_ALL': 'C', 'LPT1': cmd}
        p = subprocess.Popen([PROGRAM, '/HF0', 'BIG.TXT'], cwd=d, env=env,
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
        for _ in range(200):
            if os.path.exists(os.path.join(d, 'bg')):
                break
            time.sleep(0.01)
        time.sleep(0.3)
        p.send_signal(sig)
        try:
            out, _ = p.communicate(timeout=10)
        except subprocess.TimeoutExpired:  # a leftover holds the pipes open
            p.kill()
            p.wait()
            out = b''
        time.sleep(0.3)
        pids = [int(slurp(os.path.join(d, n)) or 0) for n in ('pid', 'bg')]
        left = [n for n in pids if n and alive(n)]
        for n in left:
            os.kill(n, signal.SIGKILL)
        check('%s: the run ends by it after its message' % sig.name,
              p.returncode == -sig and out.endswith(b'User Abort!\n'),
              'status %s, %r' % (p.returncode, out[-60:]))
        check('%s: no part of the print is queued as a job' % sig.name,
              not os.path.exists(os.path.join(d, 'job')), 'the command saw a clean end of input')
        check('%s: no process of the command outlives the run' % sig.name,
              all(pids) and not left, 'still running: %s' % left)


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
        test_an_aborted_run_cancels_the_job(d)
    finally:
        shutil.rmtree(d, ignore_errors=True)
    return tally.summary()


if __name__ == '__main__':
    sys.exit(main())
