#!/usr/bin/python3
"""Our slide pictures side by side with LibreOffice's, over a folder of decks.

Usage: compare_with_libreoffice.py [--ext ppt|pptx] [--references DIR]
           CALVENNE DECK_DIR SIMILARITY_PY WORK_DIR [MIN_MEDIAN MAX_SHARE_LOW]

Every deck is drawn by LibreOffice (to PDF, then `pdftoppm -r 96`) and by
`calvenne convert --to jpg`; slide_similarity.py scores each pair of pictures.
Prints each deck's median, then the median of all slides, the share below 0.6
and the ten worst slides, whose pictures stay in WORK_DIR to be looked at.
Exit 0 when the median reaches MIN_MEDIAN and the share below 0.6 stays under
MAX_SHARE_LOW (defaults 0.85 and 0.05), 1 when not, 77 (skipped) when
LibreOffice, pdftoppm or the Python modules are missing. With
CALVENNE_REUSE_REFERENCES=1 in the environment, LibreOffice's pictures of an
earlier run in WORK_DIR are used again and only ours are made anew;
--references DIR takes them from DIR (DIR/<deck name>/page-N.png) instead.
--ext picks the decks compared (default ppt)."""
import argparse, glob, os, pathlib, shutil, statistics, subprocess, sys, tempfile


def missing_tools():
    for tool in ("soffice", "pdftoppm"):
        if not shutil.which(tool):
            return tool
    try:
        import PIL, skimage  # noqa: F401
    except ImportError as error:
        return str(error)
    return None


def reference_pictures(decks, work):
    """LibreOffice's pictures of each deck, one folder of page-N.png per deck."""
    pdf_dir = os.path.join(work, "pdf")
    os.makedirs(pdf_dir, exist_ok=True)
    # A profile of its own, made afresh for this run: on a shared one a
    # LibreOffice already running elsewhere would be handed the decks (and
    # this call return with nothing done), and a lock left by a killed run
    # would stop it. The URI is made by pathlib so that a relative WORK_DIR
    # or a space in it still names the folder.
    with tempfile.TemporaryDirectory(prefix="lo-render-comparison-") as profile:
        subprocess.run(["soffice", f"-env:UserInstallation={pathlib.Path(profile).as_uri()}", "--headless",
                        "--convert-to", "pdf", "--outdir", pdf_dir] + decks,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=3600)
    for deck in decks:
        base = os.path.splitext(os.path.basename(deck))[0]
        pdf = os.path.join(pdf_dir, base + ".pdf")
        out = os.path.join(work, "ref", base)
        os.makedirs(out, exist_ok=True)
        if os.path.exists(pdf):
            subprocess.run(["pdftoppm", "-r", "96", "-png", pdf, os.path.join(out, "page")],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)


def main(calvenne, deck_dir, similarity, work, min_median=0.85, max_share_low=0.05,
         extension="ppt", references=None):
    problem = missing_tools()
    if problem:
        print(f"skipped: {problem} is missing")
        return 77
    reuse = references is not None or (
        os.environ.get("CALVENNE_REUSE_REFERENCES") == "1"
        and os.path.isdir(os.path.join(work, "ref")))
    references = references or os.path.join(work, "ref")
    shutil.rmtree(os.path.join(work, "ours"), ignore_errors=True)
    if not reuse:
        shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "ours"), exist_ok=True)
    decks = []
    for source in sorted(glob.glob(os.path.join(deck_dir, "*"))):
        if not source.lower().endswith("." + extension):
            continue
        folder = os.path.join(work, "ours", os.path.basename(source))
        os.makedirs(folder)
        shutil.copy(source, folder)
        decks.append(os.path.join(folder, os.path.basename(source)))
    if not reuse:
        reference_pictures(decks, work)

    slides = []   # (score, deck, slide)
    unpaired = []
    for deck in decks:
        base = os.path.splitext(os.path.basename(deck))[0]
        subprocess.run([calvenne, "convert", deck, "--to", "jpg", "-q"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        ours = os.path.join(os.path.dirname(deck), base)
        result = subprocess.run([similarity, os.path.join(references, base), "page-*.png",
                                 ours, "第*页.jpg"], capture_output=True, text=True)
        if result.returncode != 0:
            unpaired.append(f"{base}: {result.stderr.strip()}")
            continue
        for line in result.stdout.splitlines():
            score, slide = line.split("\t")[:2]
            if score == "median":
                print(f"{base}\tmedian {slide}")
            else:
                slides.append((float(score), base, int(slide)))

    for line in unpaired:
        print(f"not compared: {line}")
    if not slides:
        print("no slide compared")
        return 1
    scores = [score for score, _, _ in slides]
    median = statistics.median(scores)
    share_low = sum(score < 0.6 for score in scores) / len(scores)
    print(f"slides\t{len(scores)}\tdecks\t{len(decks) - len(unpaired)}/{len(decks)}")
    print(f"median\t{median:.4f}\tunder_0.6\t{share_low:.1%}")
    print("worst ten:")
    for score, base, slide in sorted(slides)[:10]:
        print(f"  {score:.4f}\t{base}\tslide {slide}")
    return 0 if median >= min_median and share_low < max_share_low else 1


if __name__ == "__main__":
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--ext", default="ppt", choices=("ppt", "pptx"))
    parser.add_argument("--references")
    parser.add_argument("calvenne")
    parser.add_argument("deck_dir")
    parser.add_argument("similarity")
    parser.add_argument("work")
    parser.add_argument("goals", nargs="*", type=float)
    options = parser.parse_args()
    if len(options.goals) not in (0, 2):
        sys.exit(__doc__)
    sys.exit(main(options.calvenne, options.deck_dir, options.similarity, options.work,
                  *options.goals, extension=options.ext, references=options.references))
