#!/usr/bin/env python3
"""Where the text comes from and how it is read: files whose length at open
says nothing of their end.

Usage: test_text_input.py PROGRAM [TEST_NAME_SUBSTRING]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import Skip, Suite, show  # noqa: E402

suite = Suite()


def crlf(text):
    """Lines as printed with /HF0: CR LF ends, the side closed by a form feed."""
    return b'\r' + b''.join(line + b'\r\n' for line in text.split(b'\n')) + b'\f'


@suite.test()
def file_that_claims_no_bytes_is_read_to_its_end(t):
    # /proc/version is a regular file of size 0 that holds one line.
    path = '/proc/version'
    if not os.path.isfile(path) or os.path.getsize(path) != 0:
        raise Skip('no /proc/version of size 0 here')
    with open(path, 'rb') as f:
        want = f.read().rstrip(b'\n')
    p = t.run(['/OFout.prn', '/HF0', '/WC400', path])
    assert p.returncode == 0, 'status %d: %s' % (p.returncode, show(p.stdout))
    got = t.read('out.prn')
    assert got == crlf(want), 'printed %s, expected %s' % (show(got), show(crlf(want)))


if __name__ == '__main__':
    sys.exit(suite.main())
