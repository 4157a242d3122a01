#!/usr/bin/env python3
"""Install and package checks: `cmake --install` into a prefix, and the Debian
package built by cpack, unpacked without root by `dpkg-deb -x`, and checked
by lintian where it is installed (no error allowed). In both trees the PDF
module lies in the program's private directory, and /PDF runs find it.

Usage: test_package.py PROGRAM   (PROGRAM lies in the build directory)
Exits 77 (skipped) when cpack or dpkg-deb is missing.
"""
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')

from e2e_support import Tally

tally = Tally()
check = tally.check


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=300, **kw)


def project_version(build):
    with open(os.path.join(build, 'generated', 'version.h')) as f:
        m = re.search(r'VORLANE_VERSION "([^"]+)"', f.read())
    return m.group(1)


def source(name):
    with open(os.path.join(ROOT, name), 'rb') as f:
        return f.read()


def check_program(exe, version, where, manual):
    """The installed program runs, names itself with the project version and
    shows where its manual page is."""
    env = {'PATH': '/usr/bin:/bin', 'LC_ALL': 'C', 'TERM': 'dumb'}
    proc = subprocess.run([exe, '/I'], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, env=env, timeout=30)
    rows = [r for r in proc.stdout.decode('latin-1').splitlines() if r.strip()]
    title = rows[0] if rows else ''
    check(proc.returncode == 0, where + ': /I exits 0', 'status %d' % proc.returncode)
    check('VORLANE' in title and version in title,
          where + ': the title line names VORLANE ' + version, 'first row: %r' % title)
    manual_rows = [r for r in rows if r.startswith('  Manual  ')]
    check(manual_rows == ['  Manual  man -l ' + os.path.realpath(manual)],
          where + ': /I shows the installed manual page', repr(manual_rows))


def check_pdf_module(root, where):
    """The PDF module in <root>/lib.../vorlane/, not executable; the program
    needs none of its libraries, and a /PDF run from the tree makes a PDF."""
    modules = glob.glob(os.path.join(root, 'lib*', '**', 'vorlane-pdf.so'), recursive=True)
    check(len(modules) == 1 and '/vorlane/' in modules[0],
          where + ': the PDF module in a directory of its own', repr(modules))
    if len(modules) != 1:
        return
    check(os.stat(modules[0]).st_mode & 0o777 == 0o644, where + ': the module is not executable',
          oct(os.stat(modules[0]).st_mode))
    exe = os.path.join(root, 'bin', 'vorlane')
    needed = {}
    for path in (exe, modules[0]):
        out = run(['readelf', '-d', path]).stdout.decode('latin-1')
        needed[path] = set(re.findall(r'\(NEEDED\)\s+Shared library: \[([^\]]+)\]', out))
    pdf_only = needed[modules[0]] - needed[exe]
    check('libharfbuzz-subset.so.0' in pdf_only and not needed[exe] & pdf_only,
          where + ': the program links none of the PDF libraries', repr(needed))
    work = tempfile.mkdtemp(prefix='vorlane-pdf-run-')
    try:
        with open(os.path.join(work, 'A.TXT'), 'wb') as f:
            f.write(b'text\r\n')
        env = {'PATH': '/usr/bin:/bin', 'LC_ALL': 'C', 'TERM': 'dumb', 'HOME': work}
        proc = subprocess.run([exe, '/PDF', '/FNDejaVuSansMono', '/OFOUT.PDF', 'A.TXT'], cwd=work,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              stdin=subprocess.DEVNULL, env=env, timeout=60)
        made = os.path.join(work, 'OUT.PDF')
        check(proc.returncode == 0 and os.path.exists(made),
              where + ': a /PDF run makes a PDF', proc.stdout.decode('latin-1'))
        if os.path.exists(made):
            with open(made, 'rb') as f:
                check(f.read(9) == b'%PDF-1.7\n', where + ': the file is a PDF')
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_shipped_files(root, version, where):
    """The manual page and the changelog compressed, the README, and the
    license as the copyright file."""
    man = os.path.join(root, 'share', 'man', 'man1', 'vorlane.1.gz')
    doc = os.path.join(root, 'share', 'doc', 'vorlane')
    try:
        with gzip.open(man) as f:
            check(f.read() == source('doc/vorlane.1'), where + ': the compressed manual page')
        with open(man, 'rb') as f:
            check(f.read()[4:8] == b'\0\0\0\0', where + ': the manual page has no time stamp')
        with gzip.open(os.path.join(doc, 'changelog.gz')) as f:
            first = f.readline().decode('latin-1')
        check(first.startswith('vorlane (%s) ' % version),
              where + ': the changelog starts with this version', repr(first))
        with open(os.path.join(doc, 'README.md'), 'rb') as f:
            check(f.read() == source('README.md'), where + ': the README')
        with open(os.path.join(doc, 'copyright'), 'rb') as f:
            copyright = f.read()
        check(copyright == source('LICENSE') and b'MIT License' in copyright and
              b'the VORLANE authors' in copyright, where + ': the license is the copyright file')
    except OSError as e:
        check(False, where + ': shipped files', str(e))
    return man


def check_lintian(deb):
    lintian = shutil.which('lintian')
    if not lintian:
        print('skipped lintian: not installed')
        return
    proc = run([lintian, deb])
    report = proc.stdout.decode('latin-1')
    errors = [l for l in report.splitlines() if l.startswith('E:')]
    check(not errors, 'lintian reports no error', report)
    print(report, end='')


def main():
    program = os.path.abspath(sys.argv[1])
    build = os.path.dirname(program)
    version = project_version(build)
    cmake = shutil.which('cmake')
    cpack = shutil.which('cpack')
    dpkg_deb = shutil.which('dpkg-deb')
    work = tempfile.mkdtemp(prefix='vorlane-pkg-')
    try:
        if cmake:
            prefix = os.path.join(work, 'prefix')
            proc = run([cmake, '--install', build, '--prefix', prefix])
            check(proc.returncode == 0, 'cmake --install', proc.stdout.decode('latin-1'))
            check(os.access(os.path.join(prefix, 'bin', 'vorlane'), os.X_OK),
                  'cmake --install puts the program in <prefix>/bin')
            man = check_shipped_files(prefix, version, 'prefix')
            if os.path.exists(os.path.join(prefix, 'bin', 'vorlane')):
                check_program(os.path.join(prefix, 'bin', 'vorlane'), version, 'prefix', man)
                check_pdf_module(prefix, 'prefix')

        if not (cpack and dpkg_deb):
            print('skipped: the package needs cpack and dpkg-deb')
            return tally.summary() or 77

        out = os.path.join(work, 'out')
        # -B keeps cpack's staging out of the build directory, so parallel
        # test runs do not share it.
        proc = run([cpack, '-G', 'DEB', '--config', os.path.join(build, 'CPackConfig.cmake'),
                    '-B', out])
        debs = [f for f in os.listdir(out) if f.endswith('.deb')] if os.path.isdir(out) else []
        check(proc.returncode == 0 and len(debs) == 1, 'cpack -G DEB builds one package',
              proc.stdout.decode('latin-1'))
        if len(debs) != 1:
            tally.summary()
            return 1
        deb = os.path.join(out, debs[0])

        fields = {}
        for name in ('Package', 'Version', 'Maintainer', 'Description', 'Depends'):
            proc = run([dpkg_deb, '-f', deb, name])
            fields[name] = proc.stdout.decode('latin-1').strip()
        check(fields['Package'] == 'vorlane', 'package name', repr(fields['Package']))
        check(fields['Version'] == version, 'package version is the project version',
              '%r, expected %r' % (fields['Version'], version))
        check('@' in fields['Maintainer'], 'package maintainer', repr(fields['Maintainer']))
        check(fields['Description'] != '', 'package description')
        # /PDF needs its libraries and the default font at run time.
        depends = re.findall(r'([a-z0-9.+-]+)', re.sub(r'\([^)]*\)', '', fields['Depends']))
        for package in ('fonts-dejavu-core', 'libdeflate0', 'libfreetype6', 'libfontconfig1',
                        'libharfbuzz-subset0'):
            check(package in depends, 'the package depends on ' + package, fields['Depends'])

        root = os.path.join(work, 'root')
        proc = run([dpkg_deb, '-x', deb, root])
        check(proc.returncode == 0, 'dpkg-deb -x', proc.stdout.decode('latin-1'))
        exe = os.path.join(root, 'usr', 'bin', 'vorlane')
        check(os.access(exe, os.X_OK), 'the package holds usr/bin/vorlane')
        man = check_shipped_files(os.path.join(root, 'usr'), version, 'package')
        if os.access(exe, os.X_OK):
            check_program(exe, version, 'package', man)
            check_pdf_module(os.path.join(root, 'usr'), 'package')
        check_lintian(deb)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return tally.summary()


if __name__ == '__main__':
    sys.exit(main())
