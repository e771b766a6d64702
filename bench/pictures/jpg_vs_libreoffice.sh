#!/usr/bin/env bash
# Slide pictures of the corpus's .ppt (or .pptx) files: Calvenne's "jpg" target against
# the LibreOffice route (Impress to PDF, then pdftoppm -r 96 to pictures),
# over the same decks in the same run. Reports the total time of each, the
# milliseconds per slide and how many times faster we are.
#   bench/pictures/jpg_vs_libreoffice.sh BUILD_DIR [CORPUS_DIR] [ppt|pptx]
set -euo pipefail
build=${1:-build}
corpus=${2:-$(cd "$(dirname "$0")/../.." && pwd)/../shared/corpus}
extension=${3:-ppt}
calvenne="$build/calvenne"
for tool in soffice pdftoppm bc; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-render-comparison.sh)"; exit 1; }
done
[ -d "$corpus" ] || { echo "no corpus at $corpus"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/ours" "$work/pdf" "$work/lo"
cp "$corpus"/*."$extension" "$work/ours/"
decks=$(ls "$work/ours" | wc -l)
now() { date +%s.%N; }

# One command over the folder, as a batch is run: first one deck at a time
# (the default), then two at once, as on a two-core machine one would.
s=$(now)
"$calvenne" convert "$work/ours" --to jpg --quiet >/dev/null 2>&1 || true
e=$(now)
ours=$(echo "$e - $s" | bc)
slides=$(find "$work/ours" -name '*.jpg' | wc -l)
s=$(now)
"$calvenne" convert "$work/ours" --to jpg --jobs 2 --quiet >/dev/null 2>&1 || true
e=$(now)
ours2=$(echo "$e - $s" | bc)

# One LibreOffice start for all decks, then one pdftoppm per deck.
s=$(now)
soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to pdf \
    --outdir "$work/pdf" "$work/ours"/*."$extension" >/dev/null 2>&1 || true
for pdf in "$work/pdf"/*.pdf; do
    pdftoppm -r 96 -jpeg "$pdf" "$work/lo/$(basename "$pdf" .pdf)" >/dev/null 2>&1 || true
done
e=$(now)
theirs=$(echo "$e - $s" | bc)
their_slides=$(find "$work/lo" -name '*.jpg' | wc -l)

printf 'decks %d (.%s)\n' "$decks" "$extension"
printf 'calvenne jpg      %8.2f s  %6d slides  %8.1f ms/slide\n' "$ours" "$slides" \
    "$(echo "$ours * 1000 / $slides" | bc -l)"
printf 'libreoffice+pdftoppm %5.2f s  %6d slides  %8.1f ms/slide\n' "$theirs" "$their_slides" \
    "$(echo "$theirs * 1000 / $their_slides" | bc -l)"
printf 'calvenne jpg --jobs 2 %5.2f s  %6d slides  %8.1f ms/slide\n' "$ours2" "$slides" \
    "$(echo "$ours2 * 1000 / $slides" | bc -l)"
printf 'calvenne is %.1f times faster per deck (%.1f with --jobs 2)\n' \
    "$(echo "$theirs / $ours" | bc -l)" "$(echo "$theirs / $ours2" | bc -l)"
