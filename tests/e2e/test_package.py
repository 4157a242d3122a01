#!/usr/bin/env python3
"""Install and package checks: `cmake --install` into a prefix, and the Debian
package built by cpack, unpacked without root by `dpkg-deb -x`.

Usage: test_package.py PROGRAM   (PROGRAM lies in the build directory)
Exits 77 (skipped) when cpack or dpkg-deb is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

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


def check_program(exe, version, where):
    """The installed program runs and names itself with the project version."""
    env = {'PATH': '/usr/bin:/bin', 'LC_ALL': 'C', 'TERM': 'dumb'}
    proc = subprocess.run([exe, '/I'], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, env=env, timeout=30)
    rows = [r for r in proc.stdout.decode('latin-1').splitlines() if r.strip()]
    title = rows[0] if rows else ''
    check(proc.returncode == 0, where + ': /I exits 0', 'status %d' % proc.returncode)
    check('VORLANE' in title and version in title,
          where + ': the title line names VORLANE ' + version, 'first row: %r' % title)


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
            check(os.path.isfile(os.path.join(prefix, 'share', 'man', 'man1', 'vorlane.1')),
                  'cmake --install puts the manual page in <prefix>/share/man/man1')
            if os.path.exists(os.path.join(prefix, 'bin', 'vorlane')):
                check_program(os.path.join(prefix, 'bin', 'vorlane'), version, 'prefix')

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
        check(os.path.isfile(os.path.join(root, 'usr', 'share', 'man', 'man1', 'vorlane.1')),
              'the package holds usr/share/man/man1/vorlane.1')
        if os.access(exe, os.X_OK):
            check_program(exe, version, 'package')
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return tally.summary()


if __name__ == '__main__':
    sys.exit(main())
