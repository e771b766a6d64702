#!/usr/bin/python3
"""Every corpus deck to PDF, checked against the deck's own pictures and text.

Usage: pdf_check.py CALVENNE CORPUS SIMILARITY_TOOL [WORK_DIR]
(the outputs stay in WORK_DIR when it is given, for looking at)

Converts the corpus folder three times (pdf, jpg, txt) and, for every deck,
checks its PDF:
  - one page a slide (as many pages as jpg pictures) and each page the
    slide's size (the picture's at 96 dpi, to the point);
  - every font embedded (pdffonts), and `qpdf --check` clean;
  - pdftotext gives every word of the txt target's slide text (headings,
    rule lines and footer left out; spaces, line breaks, hyphens and
    invisible format characters not counted: pdftotext joins a word broken
    after its hyphen, and marks such as U+200F draw nothing to find);
  - each page drawn by pdftoppm at 96 dpi looks like the slide's JPEG: 0.97
    or better on the shared similarity measure.
A deck that fails one target fails all three or it is a fault. Prints the
decks whose words are not all found (with the first few missing), every
other problem, and a summary; exits 1 on any problem but missing words,
which are reported only (a word drawn in a symbol font has no letters to
give back), 77 when the corpus is absent.
"""
import os, re, shutil, subprocess, sys, tempfile, unicodedata
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

THRESHOLD = 0.97


def convert(calvenne, corpus, target, out):
    run = subprocess.run([calvenne, 'convert', corpus, '--to', target, '-o', out, '-q'],
                         capture_output=True, text=True)
    results = {}
    for line in run.stdout.splitlines():
        fields = line.split('\t')
        if len(fields) == 3:
            results[os.path.basename(fields[1])] = fields[2] if fields[0] == 'ok' else None
    return results


def natural(name):
    return [int(t) if t.isdigit() else t for t in re.split(r'(\d+)', name)]


def pictures(folder):
    return sorted((f for f in os.listdir(folder) if re.fullmatch(r'第\d+页\.jpg', f)), key=natural)


def comparable(text):
    """Text as both sides are compared: NFKC, without hyphens and format characters."""
    text = unicodedata.normalize('NFKC', text)
    return ''.join(c for c in text if c not in '-\u2010' and unicodedata.category(c) != 'Cf')


def slide_words(txt_path):
    lines = open(txt_path, encoding='utf-8', errors='replace', newline='').read().split('\r\n')
    rules = [i for i, line in enumerate(lines) if re.fullmatch(r'#{50}', line)]
    dropped = set(rules) | {i - 1 for i in rules[:-2]}
    if len(rules) >= 2:
        dropped |= set(range(rules[-2], len(lines)))
    words = []
    for i, line in enumerate(lines):
        if i not in dropped:
            words += comparable(line).split()
    return words


def pdf_text(pdf):
    run = subprocess.run(['pdftotext', '-enc', 'UTF-8', pdf, '-'], capture_output=True)
    return re.sub(r'\s+', '', comparable(run.stdout.decode('utf-8', 'replace')))


def page_sizes(pdf, pages):
    info = subprocess.run(['pdfinfo', '-f', '1', '-l', str(pages), pdf], capture_output=True,
                          text=True).stdout
    count = re.search(r'^Pages:\s+(\d+)', info, re.M)
    sizes = re.findall(r'^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts', info, re.M)
    return (int(count.group(1)) if count else -1), [(float(w), float(h)) for w, h in sizes]


def unembedded_fonts(pdf):
    lines = subprocess.run(['pdffonts', pdf], capture_output=True, text=True).stdout.splitlines()
    # name, type (may hold spaces), encoding, then emb sub uni object ID.
    return [line.split()[0] for line in lines[2:] if line.split()[-5] != 'yes']


def similarities(tool, pdf, jpg_folder, work):
    pages = os.path.join(work, 'pages', os.path.basename(jpg_folder))
    shutil.rmtree(pages, ignore_errors=True)
    os.makedirs(pages)
    subprocess.run(['pdftoppm', '-r', '96', '-png', pdf, os.path.join(pages, 'page')], check=True)
    run = subprocess.run(['/usr/bin/python3', tool, pages, 'page-*.png', jpg_folder, '第*页.jpg'],
                         capture_output=True, text=True)
    scores = []
    for line in run.stdout.splitlines():
        score, slide = line.split('\t')[:2]
        if score != 'median':
            scores.append((float(score), int(slide)))
    shutil.rmtree(pages, ignore_errors=True)
    return scores, run.returncode


def check_deck(deck, outputs, tool, work):
    found = {'problems': [], 'words': [], 'scores': [], 'checked': 0, 'pages': 0}
    problems = found['problems']
    pdf_folder, jpg_folder = outputs['pdf'].get(deck), outputs['jpg'][deck]
    txt_folder = outputs['txt'].get(deck)
    if jpg_folder is None:
        if pdf_folder is not None:
            problems.append(f'{deck}: PDF made where the pictures failed')
        return found
    slides = pictures(jpg_folder)
    if not slides:
        if pdf_folder is not None:
            problems.append(f'{deck}: a PDF of no slides')
        return found
    if pdf_folder is None:
        problems.append(f'{deck}: no PDF, though it has {len(slides)} slide pictures')
        return found
    found['checked'] = 1
    base = os.path.splitext(deck)[0]
    pdf = os.path.join(pdf_folder, base + '.pdf')
    count, sizes = page_sizes(pdf, len(slides))
    found['pages'] = max(count, 0)
    if count != len(slides):
        problems.append(f'{deck}: {count} pages for {len(slides)} slides')
        return found
    width, height = Image.open(os.path.join(jpg_folder, slides[0])).size
    for page, (w, h) in enumerate(sizes, 1):
        if abs(w - width * 0.75) > 1 or abs(h - height * 0.75) > 1:
            problems.append(f'{deck}: page {page} is {w} x {h} pt, the slide '
                            f'{width * 0.75} x {height * 0.75}')
            break
    bare = unembedded_fonts(pdf)
    if bare:
        problems.append(f'{deck}: fonts not embedded: {" ".join(bare)}')
    check = subprocess.run(['qpdf', '--check', pdf], capture_output=True, text=True)
    if check.returncode != 0:
        problems.append(f'{deck}: qpdf --check: {check.stdout.strip().splitlines()[-1:]}'
                        f' {check.stderr.strip()[:200]}')
    if txt_folder is not None:
        text = pdf_text(pdf)
        words = slide_words(os.path.join(txt_folder, base + '.txt'))
        lost = [w for w in words if w not in text]
        if lost:
            found['words'].append(f'{deck}: {len(lost)} of {len(words)} words not found: '
                                  + ' '.join(lost[:8]))
    deck_scores, status = similarities(tool, pdf, jpg_folder, work)
    if status != 0:
        problems.append(f'{deck}: the pages and pictures cannot be compared')
    for score, slide in deck_scores:
        found['scores'].append(score)
        if score < THRESHOLD:
            problems.append(f'{deck}: slide {slide} scores {score:.4f}')
    return found


def main(calvenne, corpus, tool, work=None):
    if not os.path.isdir(corpus):
        print(f'no corpus at {corpus}: skipped')
        return 77
    keep = work is not None
    work = work or tempfile.mkdtemp(prefix='pdf-check-')
    # The three runs at once: most of their time is spent waiting on the disk.
    with ThreadPoolExecutor(3) as pool:
        runs = {t: pool.submit(convert, calvenne, corpus, t, os.path.join(work, t))
                for t in ('pdf', 'jpg', 'txt')}
        outputs = {t: run.result() for t, run in runs.items()}
    decks = sorted(outputs['jpg'], key=natural)
    with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        found = list(pool.map(lambda deck: check_deck(deck, outputs, tool, work), decks))
    problems = [p for deck in found for p in deck['problems']]
    missing_words = [w for deck in found for w in deck['words']]
    scores = [s for deck in found for s in deck['scores']]
    checked = sum(deck['checked'] for deck in found)
    pages_seen = sum(deck['pages'] for deck in found)
    for line in missing_words:
        print('words:', line)
    for line in problems:
        print('problem:', line)
    if not keep:
        shutil.rmtree(work, ignore_errors=True)
    lowest = min(scores) if scores else 0
    print(f'{checked} decks, {pages_seen} pages; lowest similarity {lowest:.4f}; '
          f'{len(missing_words)} decks with words not found; {len(problems)} problems')
    return 1 if problems else 0


if __name__ == '__main__':
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
