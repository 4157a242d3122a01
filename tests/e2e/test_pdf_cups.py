#!/usr/bin/env python3
"""/PDF through a real print queue: a CUPS scheduler of its own (configuration,
spool and logs in a temporary directory, listening on 127.0.0.1 only) with a
raw queue on the socket backend to a port where this test listens. The
program prints through LPT1='|lp -d QUEUE'; what the printer port receives
must be the PDF of the same run written to a file.

Exits 77 (skipped) with a reason when cupsd, lp or lpadmin is missing, or
when the scheduler cannot be started here. Usage: test_pdf_cups.py PROGRAM
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

PROGRAM = os.path.abspath(sys.argv[1])
QUEUE = 'vorlane-test'
EPOCH = '1700000000'
SKIP = 77


def tool(name):
    for d in ('/usr/sbin', '/usr/bin', '/sbin', '/bin'):
        path = os.path.join(d, name)
        if os.access(path, os.X_OK):
            return path
    return shutil.which(name)


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


class Printer(threading.Thread):
    """A printer port on 127.0.0.1: collects the bytes of each connection."""

    def __init__(self):
        super().__init__(daemon=True)
        self.server = socket.socket()
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.bind(('127.0.0.1', 0))
        self.server.listen(4)
        self.server.settimeout(0.5)
        self.port = self.server.getsockname()[1]
        self.jobs = []
        self.stop = False

    def run(self):
        while not self.stop:
            try:
                conn, _ = self.server.accept()
            except socket.timeout:
                continue
            data = b''
            conn.settimeout(30)
            try:
                while True:
                    chunk = conn.recv(65536)
                    if not chunk:
                        break
                    data += chunk
            except socket.timeout:
                pass
            conn.close()
            self.jobs.append(data)


def write(path, text):
    with open(path, 'w') as f:
        f.write(text)


def start_cupsd(root, port):
    for d in ('spool', 'tmp', 'cache', 'state', 'log', 'ppd', 'ssl'):
        os.makedirs(os.path.join(root, d), exist_ok=True)
    os.chmod(root, 0o755)
    write(os.path.join(root, 'cupsd.conf'), f"""LogLevel warn
Listen 127.0.0.1:{port}
WebInterface No
Browsing No
DefaultAuthType None
DefaultEncryption Never
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow from 127.0.0.1
  </Limit>
</Policy>
""")
    write(os.path.join(root, 'cups-files.conf'), f"""ServerRoot {root}
RequestRoot {root}/spool
TempDir {root}/tmp
CacheDir {root}/cache
StateDir {root}/state
AccessLog {root}/log/access_log
ErrorLog {root}/log/error_log
PageLog {root}/log/page_log
Printcap {root}/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice No
Sandboxing Relaxed
""")
    proc = subprocess.Popen([tool('cupsd'), '-f', '-c', os.path.join(root, 'cupsd.conf'),
                             '-s', os.path.join(root, 'cups-files.conf')],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    for _ in range(100):
        if proc.poll() is not None:
            return proc, 'cupsd ended at once: ' + proc.stderr.read().decode(errors='replace')
        with socket.socket() as s:
            if s.connect_ex(('127.0.0.1', port)) == 0:
                return proc, None
        time.sleep(0.1)
    return proc, 'cupsd did not start listening'


def error_log(root):
    try:
        return open(os.path.join(root, 'log', 'error_log')).read()[-2000:]
    except OSError:
        return ''


def main():
    missing = [t for t in ('cupsd', 'lp', 'lpadmin') if not tool(t)]
    if missing:
        print('skip: %s not installed (Debian: cups, cups-client)' % ', '.join(missing))
        return SKIP
    root = tempfile.mkdtemp(prefix='vorlane-cups-')
    work = tempfile.mkdtemp(prefix='vorlane-cups-run-')
    printer = Printer()
    printer.start()
    port = free_port()
    proc, problem = start_cupsd(root, port)
    try:
        if problem:
            print('skip: the scheduler cannot run here: %s' % problem)
            return SKIP
        server = '127.0.0.1:%d' % port
        env = {'PATH': '/usr/sbin:/usr/bin:/sbin:/bin', 'HOME': work, 'TZ': 'UTC', 'LC_ALL': 'C',
               'CUPS_SERVER': server, 'SOURCE_DATE_EPOCH': EPOCH}
        p = subprocess.run([tool('lpadmin'), '-p', QUEUE, '-E', '-v',
                            'socket://127.0.0.1:%d' % printer.port], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        if p.returncode != 0:
            print('FAIL lpadmin made no queue: %s\n%s' % (p.stdout.decode(errors='replace'),
                                                         error_log(root)))
            print('0 passed, 1 failed')
            return 1
        with open(os.path.join(work, 'A.TXT'), 'wb') as f:
            f.write(b''.join(b'line %03d of a text printed through a print queue\r\n' % i
                             for i in range(1, 300)))
        args = [PROGRAM, '/PDF', '/FNDejaVuSansMono', '/WP2', '/D']
        ref = subprocess.run(args + ['/OFREF.PDF', 'A.TXT'], cwd=work, env=env,
                             stdout=subprocess.PIPE, timeout=60)
        printed = subprocess.run(args + ['A.TXT'], cwd=work,
                                 env=dict(env, LPT1='|lp -d %s' % QUEUE),
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        deadline = time.time() + 60
        while not printer.jobs and time.time() < deadline:
            time.sleep(0.2)
        reference = open(os.path.join(work, 'REF.PDF'), 'rb').read()
        got = printer.jobs[0] if printer.jobs else b''
        ok = (ref.returncode == 0 and printed.returncode == 0 and reference.startswith(b'%PDF-')
              and got == reference)
        if ok:
            print('ok   the printer port receives the PDF of the run, byte for byte '
                  '(%d bytes)' % len(got))
            print('1 passed, 0 failed')
            return 0
        print('FAIL the printer port received %d bytes, the PDF has %d (status %d and %d; '
              'lp said %r)\n%s' % (len(got), len(reference), ref.returncode, printed.returncode,
                                   printed.stderr[-300:], error_log(root)))
        print('0 passed, 1 failed')
        return 1
    finally:
        printer.stop = True
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
        shutil.rmtree(root, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
