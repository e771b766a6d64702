#!/usr/bin/env bash
# Slide pictures of the corpus's .ppt (or .pptx) files: Calvenne's "jpg" target against
# the LibreOffice route (Impress to PDF, then pdftoppm -r 96 to pictures),
# over the same decks in the same run: once with one command over the folder
# (LibreOffice started once for all decks), once with one command per deck,
# as a single deck is converted. Reports the total time of each, the
# milliseconds per slide and how many times faster we are.
#   [RUNS=3] bench/pictures/jpg_vs_libreoffice.sh BUILD_DIR [CORPUS_DIR] [ppt|pptx]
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
# Each timed command starts with the other side's files on disk: we sync every
# picture we write, and an fsync also waits for whatever else is still being
# written back, so LibreOffice's PDF and pictures would be charged to us.
settle() { sync; }

# One command over the folder, as a batch is run: one deck at a time (the
# default), then two at once, as one would on a two-core machine. Each is run
# $RUNS times (default 3) into empty output folders, and the median is kept:
# on a shared machine a single run can be a sixth off.
runs=${RUNS:-3}
timeOurs() {
    local times=() s e i
    for ((i = 0; i < runs; ++i)); do
        find "$work/ours" -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
        settle
        s=$(now)
        "$calvenne" convert "$work/ours" --to jpg --quiet "$@" >/dev/null 2>&1 || true
        e=$(now)
        times+=("$(echo "$e - $s" | bc)")
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}
ours=$(timeOurs)
slides=$(find "$work/ours" -name '*.jpg' | wc -l)
ours2=$(timeOurs --jobs 2)

# One LibreOffice start for all decks, then one pdftoppm per deck.
settle
s=$(now)
soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to pdf \
    --outdir "$work/pdf" "$work/ours"/*."$extension" >/dev/null 2>&1 || true
for pdf in "$work/pdf"/*.pdf; do
    pdftoppm -r 96 -jpeg "$pdf" "$work/lo/$(basename "$pdf" .pdf)" >/dev/null 2>&1 || true
done
e=$(now)
theirs=$(echo "$e - $s" | bc)
their_slides=$(find "$work/lo" -name '*.jpg' | wc -l)

# One command per deck on each side: what converting a single deck costs,
# start-up included. LibreOffice starts afresh for every deck.
rm -rf "$work/pdf" "$work/lo" && mkdir "$work/pdf" "$work/lo"
find "$work/ours" -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
ours_each=0 theirs_each=0 ratios=()
for deck in "$work/ours"/*."$extension"; do
    name=$(basename "$deck" ."$extension")
    settle
    s=$(now)
    "$calvenne" convert "$deck" --to jpg --quiet >/dev/null 2>&1 || true
    e=$(now)
    mine=$(echo "$e - $s" | bc)
    settle
    s=$(now)
    soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to pdf \
        --outdir "$work/pdf" "$deck" >/dev/null 2>&1 || true
    [ -f "$work/pdf/$name.pdf" ] && pdftoppm -r 96 -jpeg "$work/pdf/$name.pdf" "$work/lo/$name" >/dev/null 2>&1 || true
    e=$(now)
    theirs_one=$(echo "$e - $s" | bc)
    ours_each=$(echo "$ours_each + $mine" | bc)
    theirs_each=$(echo "$theirs_each + $theirs_one" | bc)
    ratios+=("$(echo "$theirs_one / $mine" | bc -l)")
done
median_ratio=$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n "$(((${#ratios[@]} + 1) / 2))p")
twenty=$(printf '%s\n' "${ratios[@]}" | awk '$1 >= 20' | wc -l)

printf 'decks %d (.%s); calvenne: median of %d runs\n' "$decks" "$extension" "$runs"
printf 'calvenne jpg      %8.2f s  %6d slides  %8.1f ms/slide\n' "$ours" "$slides" \
    "$(echo "$ours * 1000 / $slides" | bc -l)"
printf 'libreoffice+pdftoppm %5.2f s  %6d slides  %8.1f ms/slide\n' "$theirs" "$their_slides" \
    "$(echo "$theirs * 1000 / $their_slides" | bc -l)"
printf 'calvenne jpg --jobs 2 %5.2f s  %6d slides  %8.1f ms/slide\n' "$ours2" "$slides" \
    "$(echo "$ours2 * 1000 / $slides" | bc -l)"
printf 'one command over the folder: calvenne is %.1f times faster (%.1f with --jobs 2)\n' \
    "$(echo "$theirs / $ours" | bc -l)" "$(echo "$theirs / $ours2" | bc -l)"
printf 'one command per deck: calvenne %.2f s (%.1f ms/slide), libreoffice+pdftoppm %.2f s (%.1f ms/slide)\n' \
    "$ours_each" "$(echo "$ours_each * 1000 / $slides" | bc -l)" \
    "$theirs_each" "$(echo "$theirs_each * 1000 / $their_slides" | bc -l)"
printf 'one command per deck: calvenne is %.1f times faster in all, %.1f for the median deck\n' \
    "$(echo "$theirs_each / $ours_each" | bc -l)" "$median_ratio"
printf 'one command per deck: %d of %d decks are at least 20 times faster\n' "$twenty" "${#ratios[@]}"
