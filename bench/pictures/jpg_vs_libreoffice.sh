#!/usr/bin/env bash
# Slide pictures of the corpus's .ppt (or .pptx) files: Calvenne's "jpg" target against
# the LibreOffice route (Impress to PDF, then pdftoppm -r 96 to pictures),
# over the same decks in the same run: once with one command over the folder
# (LibreOffice started once for all decks), once with one command per deck,
# as a single deck is converted. Reports the total time of each, the
# milliseconds per slide and how many times faster we are; then, deck by
# deck, both sides' elapsed and processor (user + system) time and how many
# times faster we are, and the same for the five largest decks (by file size)
# on their own. On a loaded machine the processor times are the steadier
# measure: elapsed time also counts waiting for the cores and the disk.
# LibreOffice runs with a profile of its own, made by its first start (the
# folder run) and kept: LO_PROFILE, default /tmp/lo-speed.
#   [RUNS=3] bench/pictures/jpg_vs_libreoffice.sh BUILD_DIR [CORPUS_DIR] [ppt|pptx|all]
set -euo pipefail
build=${1:-build}
corpus=${2:-$(cd "$(dirname "$0")/../.." && pwd)/../shared/corpus}
extension=${3:-ppt}
calvenne="$build/calvenne"
profile="file://${LO_PROFILE:-/tmp/lo-speed}"
for tool in soffice pdftoppm bc python3; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-render-comparison.sh)"; exit 1; }
done
[ -d "$corpus" ] || { echo "no corpus at $corpus"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/ours" "$work/pdf" "$work/lo"
if [ "$extension" = all ]; then
    cp "$corpus"/*.ppt "$corpus"/*.pptx "$work/ours/"
else
    cp "$corpus"/*."$extension" "$work/ours/"
fi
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
soffice "-env:UserInstallation=$profile" --headless --convert-to pdf \
    --outdir "$work/pdf" "$work/ours"/*.ppt* >/dev/null 2>&1 || true
for pdf in "$work/pdf"/*.pdf; do
    pdftoppm -r 96 -jpeg "$pdf" "$work/lo/$(basename "$pdf" .pdf)" >/dev/null 2>&1 || true
done
e=$(now)
theirs=$(echo "$e - $s" | bc)
their_slides=$(find "$work/lo" -name '*.jpg' | wc -l)

# One command per deck on each side: what converting a single deck costs,
# start-up included. LibreOffice starts afresh for every deck. `measure`
# prints the command's elapsed and processor seconds, its children's
# included (our picture worker, LibreOffice's office process).
measure() {
    python3 - "$@" <<'PYTHON'
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
elapsed = time.monotonic() - start
used = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{elapsed:.3f} {used.ru_utime + used.ru_stime:.3f}")
PYTHON
}
theirRoute() { # deck name
    soffice "-env:UserInstallation=$profile" --headless --convert-to pdf \
        --outdir "$work/pdf" "$1" >/dev/null 2>&1 || true
    [ -f "$work/pdf/$2.pdf" ] && pdftoppm -r 96 -jpeg "$work/pdf/$2.pdf" "$work/lo/$2" >/dev/null 2>&1
    return 0
}
export -f theirRoute
export work profile
rm -rf "$work/pdf" "$work/lo" && mkdir "$work/pdf" "$work/lo"
find "$work/ours" -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
ours_each=0 theirs_each=0 ratios=() cpu_ratios=() rows=()
mapfile -t largest_first < <(ls -S "$work/ours"/*.ppt*)
for deck in "${largest_first[@]}"; do
    file=$(basename "$deck")
    name=${file%.*}
    # x.ppt and x.pptx write into the same names.
    rm -rf "$work/ours/$name" "$work/pdf/$name.pdf"
    settle
    read -r mine mine_cpu < <(measure "$calvenne" convert "$deck" --to jpg --quiet)
    settle
    read -r theirs_one theirs_cpu < <(measure bash -c 'theirRoute "$0" "$1"' "$deck" "$name")
    ours_each=$(echo "$ours_each + $mine" | bc)
    theirs_each=$(echo "$theirs_each + $theirs_one" | bc)
    ratios+=("$(echo "$theirs_one / $mine" | bc -l)")
    cpu_ratios+=("$(echo "$theirs_cpu / $mine_cpu" | bc -l)")
    rows+=("$(printf '%-48.48s %5d %7.2f %7.2f %7.2f %7.2f %6.1f %6.1f' "$file" \
        "$(find "$work/ours/$name" -name '*.jpg' 2>/dev/null | wc -l)" \
        "$mine" "$mine_cpu" "$theirs_one" "$theirs_cpu" \
        "$(echo "$theirs_one / $mine" | bc -l)" "$(echo "$theirs_cpu / $mine_cpu" | bc -l)")")
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
median_ratio=$(median "${ratios[@]}")
median_cpu_ratio=$(median "${cpu_ratios[@]}")
twenty=$(printf '%s\n' "${ratios[@]}" | awk '$1 >= 20' | wc -l)
twenty_cpu=$(printf '%s\n' "${cpu_ratios[@]}" | awk '$1 >= 20' | wc -l)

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
printf 'one command per deck, processor time: %.1f times less for the median deck; %d of %d decks at least 20 times\n' \
    "$median_cpu_ratio" "$twenty_cpu" "${#cpu_ratios[@]}"
header=$(printf '%-48s %5s %7s %7s %7s %7s %6s %6s' deck slides 'ours s' 'ours cpu' \
    'lo s' 'lo cpu' times 'cpu x')
printf '\nthe five largest decks, one command each (seconds; times faster)\n%s\n' "$header"
printf '%s\n' "${rows[@]:0:5}"
printf '\nevery deck, largest first\n%s\n' "$header"
printf '%s\n' "${rows[@]}"
