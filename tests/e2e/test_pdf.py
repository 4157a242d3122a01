#!/usr/bin/env python3
"""/PDF against the raw output: one PDF page for every side the raw output
sends, the side's words on it, the paper asked for, the font embedded, the
same bytes on every run with SOURCE_DATE_EPOCH, and the four-up picture of
the README still what the program draws. Every PDF made is checked by
qpdf --check. Needs qpdf and poppler-utils (skipped with a reason without).

Usage: test_pdf.py PROGRAM
"""
import os
import re
import shutil
import subprocess
import sys
import zlib

from e2e_support import Skip, Suite, show

suite = Suite()
test = suite.test
HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
PICTURE = os.path.join(REPO, 'doc', 'four-up.png')
EPOCH = '1700000000'
FONT = '/FNDejaVuSansMono'  # the same shapes wherever the test runs

LINES = b''.join(b'line %03d of the text, with words to count %s\r\n'
                 % (i, b'and more ' * (i % 5)) for i in range(1, 400))


def need(*tools):
    for tool in tools:
        if not shutil.which(tool):
            raise Skip('%s is not installed (Debian: qpdf, poppler-utils)' % tool)


def run(scratch, args, env=None, expect=0):
    p = scratch.run(args, env=env)
    assert p.returncode == expect, 'status %d for %s: %s' % (p.returncode, args, p.stdout[-300:])
    return p


def check(path):
    """qpdf finds no fault in the file."""
    p = subprocess.run(['qpdf', '--check', path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    assert p.returncode == 0 and b'No syntax or stream encoding errors' in p.stdout, \
        'qpdf --check %s:\n%s' % (path, p.stdout.decode(errors='replace'))


def make_pdf(scratch, args, name='out.pdf', env=None):
    path = scratch.path(name)
    run(scratch, ['/PDF', FONT, '/OF' + name] + args, env=env)
    check(path)
    return path


def info(path):
    out = subprocess.run(['pdfinfo', path], stdout=subprocess.PIPE, check=True).stdout.decode()
    pages = int(re.search(r'^Pages:\s+(\d+)', out, re.M).group(1))
    w, h = re.search(r'^Page size:\s+([\d.]+) x ([\d.]+)', out, re.M).groups()
    return pages, float(w), float(h)


def page_words(path, page):
    out = subprocess.run(['pdftotext', '-layout', '-f', str(page), '-l', str(page), path, '-'],
                         stdout=subprocess.PIPE, check=True).stdout
    return words(out.decode('latin-1'))


def words(text):
    """The words of a side, with the run's date and time masked: the raw run
    reads the clock."""
    return re.sub(r'\d\d/\d\d/\d\d|\d\d:\d\d:\d\d', '#', text).split()


def raw_sides(data, duplex):
    """The sides of a raw stream as a printer takes them: a form feed ends a
    side; in duplex the side strings 1E and 1F begin one."""
    sides, current, begun = [], b'', False
    for byte in data:
        b = bytes([byte])
        if duplex and b in (b'\x1e', b'\x1f'):
            if begun:
                sides.append(current)
            current, begun = b'', True
        elif b == b'\f':
            sides.append(current)
            current, begun = b'', False
        else:
            current += b
    if begun or current.strip():
        sides.append(current)
    return sides


def streams(path):
    """The unpacked Flate streams of a PDF."""
    data = open(path, 'rb').read()
    out = []
    for m in re.finditer(rb'/Length (\d+)/Filter/FlateDecode[^>]*>>\nstream\n', data):
        start = m.end()
        out.append(zlib.decompress(data[start:start + int(m.group(1))]))
    return out


@test()
def pages_and_words_follow_the_raw_sides(scratch):
    need('qpdf', 'pdfinfo', 'pdftotext')
    scratch.write('A.TXT', LINES)
    scratch.write('B.TXT', b'short file\r\n')
    option_sets = [
        ['/WP2'],
        ['/WP2', '/DP2', '/RMO'],
        ['/B', '/D', '/WP2'],
        ['/D', '/DL40'],
        ['/S2', '/WP2'],
        ['/LB2', '/LE3', '/D'],
        ['/IL', '/WP2', '/D'],
        ['/RLO', '/S1', '/WP2'],
        ['/IF', '/D', '/NC'],
        ['/NL', '/ML5', '/MT3', '/HF1'],
    ]
    for options in option_sets:
        duplex = '/D' in options
        sides_args = ['/H11E', '/H21F'] if duplex else []
        run(scratch, options + sides_args + ['/OFRAW.PRN', 'A.TXT', 'B.TXT'],
            env={'SOURCE_DATE_EPOCH': EPOCH})
        sides = raw_sides(scratch.read('RAW.PRN'), duplex)
        pdf = make_pdf(scratch, options + ['A.TXT', 'B.TXT'], env={'SOURCE_DATE_EPOCH': EPOCH})
        pages, _, _ = info(pdf)
        assert pages == len(sides), '%s: %d pages for %d sides' % (options, pages, len(sides))
        for i, side in enumerate(sides, 1):
            want = words(side.decode('latin-1'))
            got = page_words(pdf, i)
            assert got == want, '%s, page %d: %s... for %s...' % (options, i, got[:12], want[:12])


@test()
def paper_from_the_option_the_environment_or_a4(scratch):
    need('qpdf', 'pdfinfo')
    scratch.write('A.TXT', b'text\r\n')
    conf = scratch.write('papersize', b'# the paper of this office\nletter\n')
    cases = [
        ('/PA', ['/PAA4'], {}, (595.28, 841.89)),
        ('/PA in any case', ['/PAletter'], {}, (612, 792)),
        ('/L turns the paper', ['/PAA3', '/L'], {}, (1190.55, 841.89)),
        ('PAPERSIZE', [], {'PAPERSIZE': 'legal'}, (612, 1008)),
        ('/PA before PAPERSIZE', ['/PAA5'], {'PAPERSIZE': 'legal'}, (419.53, 595.28)),
        ('the paper file', [], {'PAPERCONF': conf}, (612, 792)),
        ('an unknown name is passed over', [], {'PAPERSIZE': 'nonesuch', 'PAPERCONF': conf},
         (612, 792)),
    ]
    for name, args, env, (w, h) in cases:
        pdf = make_pdf(scratch, args + ['A.TXT'], env=env)
        _, pw, ph = info(pdf)
        assert abs(pw - w) < 0.02 and abs(ph - h) < 0.02, '%s: %s x %s' % (name, pw, ph)
    p = run(scratch, ['/PDF', '/PAA44', 'A.TXT'], expect=255)
    assert p.stdout == b'*** Invalid Option! </PAA44> ***\n', p.stdout


@test()
def underline_and_bold_are_drawn(scratch):
    need('qpdf')
    scratch.write('U.TXT', b'Heading\r\n\r\nbody\r\n')
    content = b''.join(streams(make_pdf(scratch, ['/B2U', '/HF0', 'U.TXT'])))
    assert b'(Heading)Tj' in content, content[:300]
    assert re.search(rb'\n18 [\d.]+ [\d.]+ [\d.]+ re\nf\n', content), 'no bar under the heading'
    # With /8 the backspaces of the text reach the printer: struck twice is bold.
    scratch.write('B.TXT', b'Bold\b\b\b\bBold plain\r\n')
    content = b''.join(streams(make_pdf(scratch, ['/8', '/HF0', 'B.TXT'], 'b.pdf')))
    assert b'2 Tr\n(Bold)Tj\n0 Tr\n( plain)Tj' in content, content[:300]


@test()
def the_font_is_embedded_as_a_subset(scratch):
    need('qpdf', 'pdffonts')
    scratch.write('A.TXT', b'font check\r\n')
    pdf = make_pdf(scratch, ['A.TXT'])
    out = subprocess.run(['pdffonts', pdf], stdout=subprocess.PIPE, check=True).stdout.decode()
    rows = out.splitlines()[2:]
    assert len(rows) == 1, out
    assert re.match(r'[A-Z]{6}\+DejaVuSansMono\s+CID TrueType\s+\S+\s+yes\s+yes\s+yes', rows[0]), out


@test()
def a_missing_font_ends_the_run_before_any_output(scratch):
    scratch.write('A.TXT', b'text\r\n')
    got = scratch.path('job')
    os.mkdir(scratch.path('fonts'))
    for font, close in (('NoSuchFamily', b'> not Found! ***'),
                        ('fonts/none.ttf', b'> not Found! ***')):
        p = scratch.run(['/PDF', '/FN' + font, 'A.TXT'], env={'LPT1': '|cat > "%s"' % got})
        shown = font.replace('/', '\\').encode()
        assert p.returncode == 255, p.returncode
        assert p.stdout == b'*** Font <' + shown + close + b'\n', p.stdout
        assert scratch.files() == ['A.TXT', 'fonts'], scratch.files()


@test()
def same_bytes_on_every_run_with_source_date_epoch(scratch):
    need('qpdf')
    import time
    scratch.write('A.TXT', LINES)
    env = {'SOURCE_DATE_EPOCH': EPOCH}
    one = open(make_pdf(scratch, ['/WP2', 'A.TXT'], 'one.pdf', env), 'rb').read()
    time.sleep(1.1)  # the clock has moved on
    two = open(make_pdf(scratch, ['/WP2', 'A.TXT'], 'two.pdf', env), 'rb').read()
    assert one == two, 'the two runs differ'
    assert b'/CreationDate(D:20231114221320Z)' in one


def limited(scratch, args, mib):
    """Runs the program with at most mib MiB of address space."""
    import resource
    limit = mib << 20
    return subprocess.run([scratch.program] + args, cwd=scratch.dir, env=scratch.env(),
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=120,
                          preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))


@test()
def no_memory_left_ends_the_run_through_its_exit(scratch):
    # Between what a run without /PDF needs and what a /PDF run needs, each
    # limit fails somewhere else: loading the module, the fonts, the page
    # workers' stacks, a page being compressed. Each ends with a message
    # row and 255, or prints; none is thrown out of the program.
    scratch.write('A.TXT', LINES)
    base = next((m for m in range(4, 65, 2)
                 if limited(scratch, ['/OFNUL', 'A.TXT'], m).returncode == 0), None)
    if base is None:
        raise Skip('the program needs more than 64 MiB of address space to start (sanitizers?)')
    printed = 0
    for mib in range(base, base + 120, 2):
        p = limited(scratch, ['/PDF', FONT, '/WP2', '/OFout.pdf', 'A.TXT'], mib)
        if p.returncode == 127 and b'cannot allocate memory for thread-local data' in p.stderr:
            # The C library's loader gives up by itself while it starts a
            # thread: nothing the program can catch.
            for f in scratch.files():
                if f not in ('A.TXT', 'out.pdf'):
                    os.remove(scratch.path(f))
            continue
        assert not p.stderr, '%d MiB: %s' % (mib, show(p.stderr))
        if p.returncode == 0:
            printed += 1
        else:
            assert p.returncode == 255, 'status %d with %d MiB' % (p.returncode, mib)
            assert re.search(rb'\*\*\* [^\n]* \*\*\*\x07?\n$', p.stdout), \
                '%d MiB: %s' % (mib, show(p.stdout[-300:]))
        left = [f for f in scratch.files() if f not in ('A.TXT', 'out.pdf')]
        assert not left, '%d MiB left %s' % (mib, left)
    assert printed > 0, 'no limit up to %d MiB let the document be made' % (base + 118)


@test()
def every_output_gets_the_document(scratch):
    need('qpdf')
    scratch.write('A.TXT', LINES)
    env = {'SOURCE_DATE_EPOCH': EPOCH}
    reference = open(make_pdf(scratch, ['/WP2', 'A.TXT'], 'ref.pdf', env), 'rb').read()
    jobs = scratch.path('jobs')
    for options in (['/WP2'], ['/WP2', '/IL']):
        got = scratch.path('printed.pdf')
        command = '|cat > "%s"; echo job >> "%s"' % (got, jobs)
        p = run(scratch, ['/PDF', FONT, '/OFLPT2:'] + options + ['A.TXT'],
                env=dict(env, LPT2=command))
        assert open(got, 'rb').read() == reference, '%s: the print command got other bytes' % options
    # One print job a run: the device opened at run start in isolate-leaves
    # mode receives no side, so it starts no job.
    assert open(jobs).read() == 'job\njob\n', open(jobs).read()
    p = run(scratch, ['/PDF', FONT, '/OFNUL', '/WP2', 'A.TXT'])
    assert p.stdout.strip() == b'', p.stdout
    # The console goes to standard error: standard output is the document.
    p = run(scratch, ['/PDF', FONT, '/OFCON', '/WP2', 'A.TXT'], env=env)
    assert p.stdout == reference, p.stdout[:60]


def read_pty(fd, seconds):
    import select
    out = b''
    while select.select([fd], [], [], seconds)[0]:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
    return out


@test()
def a_serial_printer_paces_the_document(scratch):
    need('qpdf')
    scratch.write('A.TXT', LINES * 4)
    env = {'SOURCE_DATE_EPOCH': EPOCH}
    reference = open(make_pdf(scratch, ['/WP2', 'A.TXT'], 'ref.pdf', env), 'rb').read()
    master, slave = os.openpty()
    try:
        proc = scratch.start(['/PDF', FONT, '/OFCOM1:9600N81', '/WP2', 'A.TXT'],
                             env=dict(env, COM1=os.ttyname(slave)))
        import select
        got = b''
        while len(got) < 2000 and select.select([master], [], [], 10)[0]:
            got += os.read(master, 256)
        # X-Off: the rest of the document waits until X-On (what the port
        # holds already still comes).
        os.write(master, b'\x13')
        got += read_pty(master, 0.5)
        held = read_pty(master, 0.5)
        assert held == b'' and proc.poll() is None, 'bytes went on after X-Off: %d then %d of %d, status %s' % (len(got), len(held), len(reference), proc.poll())
        os.write(master, b'\x11')
        while proc.poll() is None:
            got += read_pty(master, 0.2)
        got += read_pty(master, 0.2)
        assert proc.wait(timeout=30) == 0
        assert got == reference, 'the port received %d bytes, the PDF has %d' % (
            len(got), len(reference))
    finally:
        os.close(master)
        os.close(slave)


@test()
def codes_above_127_are_drawn_as_their_characters(scratch):
    need('qpdf', 'pdftotext')
    # With /8 the bytes of a code page 437 file reach the printer unchanged.
    scratch.write('BOX.TXT', b'\xda\xc4\xc4\xbf caf\x82 \xe0\xe1\r\n')
    pdf = make_pdf(scratch, ['/8', '/HF0', 'BOX.TXT'])
    text = subprocess.run(['pdftotext', pdf, '-'], stdout=subprocess.PIPE, check=True).stdout
    assert '\u250c\u2500\u2500\u2510 caf\u00e9 \u03b1\u00df' in text.decode('utf-8'), text


@test()
def duplex_asks_for_two_sided_printing(scratch):
    need('qpdf')
    scratch.write('A.TXT', LINES)
    for args, preference in ((['/D'], b'/Duplex/DuplexFlipLongEdge'),
                             (['/D', '/L'], b'/Duplex/DuplexFlipShortEdge'),
                             (['/D', '/S1'], None), ([], None)):
        data = open(make_pdf(scratch, args + ['A.TXT']), 'rb').read()
        if preference:
            assert preference in data, args
        else:
            assert b'/Duplex' not in data, args


@test()
def no_side_no_document_and_never_appended(scratch):
    need('qpdf')
    scratch.write('A.TXT', b'text\r\n')
    run(scratch, ['/PDF', FONT, '/LB5', '/OFNONE.PDF', 'A.TXT'])
    assert scratch.read('NONE.PDF') == b''
    # A second document after the first would make neither readable.
    env = {'SOURCE_DATE_EPOCH': EPOCH}
    fresh = open(make_pdf(scratch, ['A.TXT'], 'fresh.pdf', env), 'rb').read()
    for mode in ([], ['/IL']):
        scratch.write('OLD.PDF', b'%PDF-1.4 an earlier document\n')
        run(scratch, ['/PDF', FONT, '/A', '/OFOLD.PDF'] + mode + ['A.TXT'], env=env)
        assert scratch.read('OLD.PDF') == fresh, mode


def read_png(path):
    """Width, height and grey rows of an 8-bit grey or RGB PNG (pdftoppm writes either)."""
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    at, idat, width, height = 8, b'', 0, 0
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], 'big')
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height = int.from_bytes(body[0:4], 'big'), int.from_bytes(body[4:8], 'big')
            assert body[8] == 8 and body[9] in (0, 2) and body[12] == 0, \
                'not an 8-bit grey or RGB picture: %s' % path
            channels = 1 if body[9] == 0 else 3
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        f, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b, c = prev[x], (prev[x - channels] if x >= channels else 0)
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line[::channels])
        prev = line
    return width, height, rows


def four_up_side(scratch):
    """The README's picture made anew: the bundled samples four up, page 1."""
    for name in sorted(os.listdir(os.path.join(REPO, 'samples'))):
        if name.endswith('.txt'):
            path = scratch.write(name, open(os.path.join(REPO, 'samples', name), 'rb').read())
            os.utime(path, (int(EPOCH), int(EPOCH)))
    pdf = make_pdf(scratch, ['/WP2', '/DP2', '*.txt'], 'sample.pdf', {'SOURCE_DATE_EPOCH': EPOCH})
    subprocess.run(['pdftoppm', '-r', '72', '-gray', '-png', '-f', '1', '-l', '1', '-singlefile',
                    pdf, scratch.path('side')], check=True)
    return scratch.path('side.png')


@test()
def the_readme_picture_is_current(scratch):
    need('qpdf', 'pdftoppm')
    made = four_up_side(scratch)
    if os.environ.get('UPDATE_PICTURE') == '1':
        shutil.copyfile(made, PICTURE)
    w1, h1, stored = read_png(PICTURE)
    w2, h2, now = read_png(made)
    assert (w1, h1) == (w2, h2), 'picture %dx%d, now %dx%d' % (w1, h1, w2, h2)
    # Renderers differ a little at glyph edges; a missing or moved row of
    # text changes thousands of pixels.
    differ = sum(1 for y in range(h1) for x in range(w1) if abs(stored[y][x] - now[y][x]) > 64)
    assert differ <= w1 * h1 // 500, '%d pixels differ from doc/four-up.png (UPDATE_PICTURE=1 ' \
        'makes it anew)' % differ


if __name__ == '__main__':
    sys.exit(suite.main())
