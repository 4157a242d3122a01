#!/usr/bin/env python3
"""Manual-page checks: lint (mandoc -Tlint, else man --warnings), and the option
list against the program's own help screen: every option in the same order,
with its label and its default or range.

Usage: test_manpage.py PROGRAM
Exits 77 (skipped) when neither mandoc nor man is installed and nothing failed.
"""
import os
import re
import shutil
import subprocess
import sys

from e2e_support import Tally

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(HERE, '..', '..', 'doc', 'vorlane.1')

tally = Tally()
check = tally.check


def lint():
    """True when a linter ran."""
    mandoc = shutil.which('mandoc')
    if mandoc:
        proc = subprocess.run([mandoc, '-Tlint', '-Wwarning', PAGE], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=60)
        check(proc.returncode == 0 and not proc.stdout, 'mandoc -Tlint -Wwarning is clean',
              proc.stdout.decode('latin-1'))
        return True
    man = shutil.which('man')
    if man:
        env = dict(os.environ, MANWIDTH='80', LC_ALL='C.UTF-8')
        proc = subprocess.run([man, '--warnings', '-l', PAGE], stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, env=env, timeout=60)
        check(proc.returncode == 0 and not proc.stderr, 'man --warnings is clean',
              proc.stderr.decode('latin-1'))
        return True
    print('skipped lint: neither mandoc nor man is installed')
    return False


def rendered():
    """The page as a reader sees it, or None without a formatter."""
    mandoc = shutil.which('mandoc')
    if mandoc:
        cmd = [mandoc, '-Tutf8', PAGE]
    elif shutil.which('man'):
        cmd = [shutil.which('man'), '-l', PAGE]
    else:
        return None
    env = dict(os.environ, MANWIDTH='80', LC_ALL='C.UTF-8')
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                          timeout=60)
    return re.sub(r'.\x08', '', proc.stdout.decode('utf-8', 'replace'))


def check_quotes():
    """Every single quote the macros draw is closed before the next one opens:
    a quoting macro that swallows the rest of its line draws them unbalanced."""
    text = rendered()
    if text is None:
        return
    marks = ''.join(re.findall('[\u2018\u2019]', text))
    unbalanced = re.compile('\u2018[^\u2019]*\u2018|\u2019\u2019')
    check(re.fullmatch('(\u2018\u2019)*', marks),
          'the rendered page closes every quote it opens',
          '\n'.join(l for l in text.split('\n') if unbalanced.search(l)))


def plain(text):
    """Item text without mdoc macros and escapes, good enough to search in."""
    text = text.replace('\\(ba', '|').replace('\\&', '').replace('\\e', '\\')
    text = text.replace('\\ ', ' ')
    words = []
    for line in text.split('\n'):
        if line.startswith('.'):
            parts = line[1:].split()
            # Drop the macro names (capitalised two-letter words) of the line.
            parts = [p for p in parts if not re.fullmatch(r'[A-Z][a-z]', p)]
            words.append(' '.join(parts))
        else:
            words.append(line)
    return re.sub(r'\s+([.,;:)])(?=\s|$)', r'\1', ' '.join(words))


def page_options():
    """(option, item text) of the option list, in page order."""
    with open(PAGE, encoding='latin-1') as f:
        src = f.read()
    start = src.index('.Ss Options')
    body = src[start:src.index('\n.El', start)]
    items = re.split(r'\n\.It ', body)[1:]
    out = []
    for item in items:
        head, _, rest = item.partition('\n')
        m = re.match(r'Cm (\S+)', head)
        out.append((m.group(1) if m else head, plain(head + '\n' + rest)))
    return out


# "/WC##=Width-Cols....80": option, placeholder, label, value after the dots.
HELP_ITEM = re.compile(r'(/[A-Z0-9?]+)(#*|x*)=(\S+?)(?:\.{2,}(\S+))?(?=\s|$)')


def expected_phrase(value):
    if not value:
        return None
    if re.fullmatch(r'\d+', value):
        return 'Default: ' + value
    m = re.fullmatch(r'(\d)-(\d)', value)
    if m:
        return '%s to %s' % m.groups()
    if value == '2/1/0':
        return '0 to 2'
    if value.startswith('(') and value.endswith(')'):
        return 'Default: ' + value[1:-1]
    if value == 'repeatable':
        return 'repeatable'
    return 'Default: ' + value


def check_against_help(program):
    proc = subprocess.run([program, '/?'], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, env={'PATH': '/usr/bin:/bin', 'LC_ALL': 'C'},
                          timeout=30)
    screen = proc.stdout.decode('latin-1')
    rows = screen.splitlines()
    first = next((i for i, r in enumerate(rows) if r.startswith(' Options:')), None)
    check(proc.returncode == 0 and first is not None, 'the help screen lists the options',
          screen)
    if first is None:
        return
    help_items = []
    for row in rows[first:]:
        help_items += HELP_ITEM.findall(row.replace(' Options:', '', 1))
    page = page_options()
    check([o for o, _, _, _ in help_items] == [o for o, _ in page],
          'the page lists the options of the help screen in its order',
          'help: %s\npage: %s' % (' '.join(o for o, *_ in help_items),
                                  ' '.join(o for o, _ in page)))
    for (opt, _, label, value), (_, text) in zip(help_items, page):
        check(label in text, '%s carries its help-screen label %r' % (opt, label), text)
        phrase = expected_phrase(value)
        if phrase:
            check(phrase in text, '%s states %r' % (opt, phrase), text)


def main():
    linted = lint()
    check_quotes()
    check_against_help(sys.argv[1])
    status = tally.summary()
    return status if status or linted else 77


if __name__ == '__main__':
    sys.exit(main())
