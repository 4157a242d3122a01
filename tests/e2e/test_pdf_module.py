#!/usr/bin/env python3
"""The PDF back end as a module of its own: a run without /PDF loads none of
the libraries that only the module needs, a /PDF run loads them; the module
is found from the program's real path; one that cannot be loaded ends a /PDF
run with the loader's reason and status 255 before any output, and leaves
runs without /PDF alone. (The installed trees: test_package.py.)

Usage: test_pdf_module.py PROGRAM   (the module lies beside PROGRAM)
"""
import glob
import os
import re
import shutil
import subprocess
import sys

from e2e_support import Skip, Suite

suite = Suite()
test = suite.test
MODULE = 'vorlane-pdf.so'
FONT = '/FNDejaVuSansMono'
NOT_LOADED = re.compile(rb'\*\*\* PDF Module not Loaded! <(/[^:>\n]*): ([^>\n]+)> \*\*\*\n')


def module_of(program):
    return os.path.join(os.path.dirname(os.path.realpath(program)), MODULE)


def ldd(path):
    """The libraries the loader would map for path, by file name."""
    out = subprocess.run(['ldd', path], stdout=subprocess.PIPE, check=True).stdout.decode()
    return {os.path.basename(line.split()[0]) for line in out.splitlines() if line.strip()}


def loaded(scratch, args):
    """The shared objects a run mapped, by file name, as the loader reports
    them (LD_DEBUG=files)."""
    trace = scratch.path('ld-trace')
    p = scratch.run(args, env={'LD_DEBUG': 'files', 'LD_DEBUG_OUTPUT': trace})
    names = set()
    for path in glob.glob(trace + '.*'):
        with open(path, errors='replace') as f:
            names |= {os.path.basename(m) for m in re.findall(r'\bfile=(\S+)', f.read())}
        os.remove(path)
    return p, names


@test()
def without_pdf_none_of_its_libraries_is_loaded(scratch):
    program = scratch.program
    module = module_of(program)
    # Those the module needs (with what they need) and the program does not.
    only_pdf = ldd(module) - ldd(program)
    for lib in ('libharfbuzz-subset.so.0', 'libfontconfig.so.1', 'libfreetype.so.6',
                'libdeflate.so.0'):
        assert lib in only_pdf, '%s: not needed by the module alone (%s)' % (lib, only_pdf)
    out = subprocess.run(['readelf', '-d', program], stdout=subprocess.PIPE).stdout.decode()
    needed = set(re.findall(r'\(NEEDED\)\s+Shared library: \[([^\]]+)\]', out))
    assert needed and not needed & only_pdf, 'the program needs %s' % (needed & only_pdf)

    scratch.write('A.TXT', b'one line\r\n')
    p, plain = loaded(scratch, ['/HF0', '/OFNUL', 'A.TXT'])
    assert p.returncode == 0, p.stdout
    assert plain, 'LD_DEBUG reported nothing'
    assert not plain & (only_pdf | {MODULE}), 'loaded without /PDF: %s' % (plain & only_pdf)
    p, pdf = loaded(scratch, ['/PDF', FONT, '/HF0', '/OFOUT.PDF', 'A.TXT'])
    if p.returncode == 255 and b'Font' in p.stdout:
        raise Skip('DejaVu Sans Mono is not installed (fonts-dejavu-core)')
    assert p.returncode == 0, p.stdout
    assert scratch.read('OUT.PDF').startswith(b'%PDF-1.7')
    assert {MODULE} | only_pdf <= pdf, 'not loaded with /PDF: %s' % ((only_pdf | {MODULE}) - pdf)


@test()
def found_from_the_programs_real_path(scratch):
    scratch.write('A.TXT', b'one line\r\n')
    os.mkdir(scratch.path('elsewhere'))
    link = scratch.path('elsewhere', 'vorlane')
    os.symlink(os.path.realpath(scratch.program), link)
    p = subprocess.run([link, '/PDF', FONT, '/OFOUT.PDF', 'A.TXT'], cwd=scratch.dir,
                       env=scratch.env(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60)
    if p.returncode == 255 and b'Font' in p.stdout:
        raise Skip('DejaVu Sans Mono is not installed (fonts-dejavu-core)')
    assert p.returncode == 0 and not NOT_LOADED.search(p.stdout), p.stdout
    assert scratch.read('OUT.PDF').startswith(b'%PDF-1.7')


@test()
def a_module_that_cannot_be_loaded_ends_a_pdf_run_before_any_output(scratch):
    # The program alone, in a bin directory with no module anywhere near.
    bin_dir = scratch.path('tree', 'bin')
    os.makedirs(bin_dir)
    alone = os.path.join(bin_dir, 'vorlane')
    built_module = module_of(scratch.program)
    shutil.copy2(scratch.program, alone)
    scratch.program = alone
    scratch.write('A.TXT', b'text\r\n')
    job = scratch.path('job')

    def pdf_run():
        p = scratch.run(['/PDF', FONT, 'A.TXT'], env={'LPT1': '|cat > "%s"' % job})
        m = NOT_LOADED.fullmatch(p.stdout)
        assert m and p.returncode == 255, 'status %d: %r' % (p.returncode, p.stdout)
        assert not p.stderr, p.stderr
        assert scratch.files() == ['A.TXT', 'tree'], scratch.files()
        return m.group(1).decode(), m.group(2).decode()

    # Missing: the place it is installed in is named, with the loader's reason.
    where, why = pdf_run()
    assert where.startswith(scratch.path('tree') + '/') and where.endswith('/' + MODULE) \
        and '/../' not in where, where
    assert 'No such file' in why, why
    # Not a module: the loader's reason for that file.
    os.makedirs(os.path.dirname(where))
    with open(where, 'wb') as f:
        f.write(b'not a module\n')
    assert pdf_run()[0] == where
    # Runs without /PDF never look for it.
    p = scratch.run(['/OFOUT.PRN', 'A.TXT'])
    assert p.returncode == 0 and b'text' in scratch.read('OUT.PRN'), p.stdout
    os.remove(scratch.path('OUT.PRN'))
    # The module put there: the installed layout prints.
    shutil.copyfile(built_module, where)
    p = scratch.run(['/PDF', FONT, '/OFOUT.PDF', 'A.TXT'])
    if p.returncode == 255 and b'Font' in p.stdout:
        raise Skip('DejaVu Sans Mono is not installed (fonts-dejavu-core)')
    assert p.returncode == 0, p.stdout
    assert scratch.read('OUT.PDF').startswith(b'%PDF-1.7')


if __name__ == '__main__':
    sys.exit(suite.main())
