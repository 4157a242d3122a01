#!/usr/bin/env python3
"""Runs golden end-to-end cases against the built program.

A case is a folder tests/cases/<feature>/<case>/ holding:
  args            one argument per line (an empty file: no arguments)
  env             optional NAME=value lines, added to a clean environment
  stdin           optional bytes for standard input (else /dev/null)
  in/             optional files copied into the empty run directory; their
                  modification time is set to 2024-01-15 09:30:00 UTC
  mask            optional regular expressions, one per line; each match is
                  replaced by '#' characters in the console text and in files;
                  a line "REGEX -> TEXT" replaces each match by TEXT instead
                  (for a text whose length differs between machines)
  expected/status the exit status
  expected/stdout optional: the exact console bytes
  expected/stderr optional: the exact bytes of standard error (the console
                  while "CON" takes the print); without it, none may come
  expected/files/ optional: the exact bytes of every file the run leaves
                  besides the ones of in/ (unchanged files of in/ need not be
                  repeated); any other file left behind is a failure
"{dir}" in args, env, stdin and expected texts stands for the run directory.

Usage: run_cases.py PROGRAM FEATURE_DIR [CASE_NAME_SUBSTRING]
With UPDATE_GOLDEN=1 the actual results are written as the expected ones:
check every byte of them by hand before committing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

FIXED_MTIME = 1705311000  # 2024-01-15 09:30:00 UTC


def read(path, default=None):
    try:
        with open(path, 'rb') as f:
            return f.read()
    except FileNotFoundError:
        return default


def show(data):
    """Readable form of bytes: printable ASCII as is, the rest escaped."""
    out = []
    for b in data:
        if b == 10:
            out.append('\\n\n')
        elif 32 <= b < 127 and b != 92:
            out.append(chr(b))
        else:
            out.append('\\x%02x' % b)
    return ''.join(out)


def diff(name, expected, actual):
    import difflib
    lines = difflib.unified_diff(show(expected).splitlines(True), show(actual).splitlines(True),
                                 'expected ' + name, 'actual ' + name, n=2)
    return ''.join(lines)


def tree(root):
    found = {}
    for base, dirs, files in os.walk(root):
        for f in files:
            p = os.path.join(base, f)
            rel = os.path.relpath(p, root)
            if os.path.islink(p):
                found[rel] = b'-> ' + os.readlink(p).encode('utf-8', 'surrogateescape')
            else:
                found[rel] = read(p, b'')
    return found


def apply_masks(masks, data):
    for m, text in masks:
        data = m.sub(lambda x: b'#' * len(x.group(0)) if text is None else text, data)
    return data


def read_mask(line):
    pattern, arrow, text = line.partition(b' -> ')
    return re.compile(pattern), text if arrow else None


def run_case(program, case):
    rundir = tempfile.mkdtemp(prefix='vorlane-e2e-')
    try:
        sub = lambda b: b.replace(b'{dir}', rundir.encode())
        indir = os.path.join(case, 'in')
        if os.path.isdir(indir):
            shutil.copytree(indir, rundir, dirs_exist_ok=True, symlinks=True)
            for base, dirs, files in os.walk(rundir):
                for f in files + dirs:
                    p = os.path.join(base, f)
                    if not os.path.islink(p):
                        os.utime(p, (FIXED_MTIME, FIXED_MTIME))
        before = tree(rundir)
        args_raw = read(os.path.join(case, 'args'), b'')
        args = [a.decode('utf-8', 'surrogateescape') for a in sub(args_raw).split(b'\n')]
        if args and args[-1] == '':
            args.pop()
        env = {'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'HOME': rundir, 'TZ': 'UTC',
               'LC_ALL': 'C'}
        for line in sub(read(os.path.join(case, 'env'), b'')).split(b'\n'):
            if b'=' in line:
                k, v = line.split(b'=', 1)
                env[k.decode()] = v.decode('utf-8', 'surrogateescape')
        stdin = read(os.path.join(case, 'stdin'))
        proc = subprocess.run([program] + args, cwd=rundir, env=env,
                              input=sub(stdin) if stdin is not None else None,
                              stdin=None if stdin is not None else subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        masks = [read_mask(sub(l)) for l in read(os.path.join(case, 'mask'), b'').split(b'\n') if l]
        stdout = apply_masks(masks, proc.stdout)
        after = tree(rundir)
        left = {k: apply_masks(masks, v) for k, v in after.items() if before.get(k) != v}
        exp = os.path.join(case, 'expected')
        if os.environ.get('UPDATE_GOLDEN') == '1':
            os.makedirs(exp, exist_ok=True)
            with open(os.path.join(exp, 'status'), 'w') as f:
                f.write('%d\n' % proc.returncode)
            with open(os.path.join(exp, 'stdout'), 'wb') as f:
                f.write(stdout)
            if proc.stderr:
                with open(os.path.join(exp, 'stderr'), 'wb') as f:
                    f.write(apply_masks(masks, proc.stderr))
            shutil.rmtree(os.path.join(exp, 'files'), ignore_errors=True)
            for k, v in left.items():
                p = os.path.join(exp, 'files', k)
                os.makedirs(os.path.dirname(p), exist_ok=True)
                with open(p, 'wb') as f:
                    f.write(v)
            return []
        problems = []
        want_status = int(read(os.path.join(exp, 'status'), b'0').strip() or 0)
        if proc.returncode != want_status:
            problems.append('status %d, expected %d' % (proc.returncode, want_status))
        want_out = read(os.path.join(exp, 'stdout'))
        if want_out is not None and sub(want_out) != stdout:
            problems.append(diff('stdout', sub(want_out), stdout))
        want_err = read(os.path.join(exp, 'stderr'))
        if want_err is not None:
            if sub(want_err) != apply_masks(masks, proc.stderr):
                problems.append(diff('stderr', sub(want_err), apply_masks(masks, proc.stderr)))
        elif proc.stderr:
            problems.append('stderr: ' + show(proc.stderr))
        files_dir = os.path.join(exp, 'files')
        if os.path.isdir(files_dir):
            want = {k: sub(v) for k, v in tree(files_dir).items()}
            for k in sorted(set(want) | set(left)):
                if k not in left:
                    if before.get(k) is not None and before[k] == want[k]:
                        continue
                    problems.append('missing file %s' % k)
                elif k not in want:
                    problems.append('unexpected file %s:\n%s' % (k, show(left[k][:400])))
                elif want[k] != left[k]:
                    problems.append(diff(k, want[k], left[k]))
        return problems
    finally:
        shutil.rmtree(rundir, ignore_errors=True)


def main():
    program, feature = os.path.abspath(sys.argv[1]), sys.argv[2]
    only = sys.argv[3] if len(sys.argv) > 3 else ''
    cases = sorted(d for d in os.listdir(feature)
                   if os.path.isdir(os.path.join(feature, d)) and only in d)
    failed = 0
    for name in cases:
        problems = run_case(program, os.path.join(feature, name))
        if problems:
            failed += 1
            print('FAIL %s/%s' % (os.path.basename(feature), name))
            for p in problems:
                print('  ' + p.replace('\n', '\n  '))
        else:
            print('ok   %s/%s' % (os.path.basename(feature), name))
    print('%d passed, %d failed' % (len(cases) - failed, failed))
    return 1 if failed or not cases else 0


if __name__ == '__main__':
    sys.exit(main())
