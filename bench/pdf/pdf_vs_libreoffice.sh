#!/usr/bin/env bash
# Each deck of the corpus to one PDF document: Calvenne's "pdf" target
# against LibreOffice's `--convert-to pdf`, one command per deck on each side
# (what converting a single deck costs, start-up included; LibreOffice keeps
# one profile for the whole run, so only its first start builds the profile).
# Prints per deck the seconds and file sizes side by side and the ratio, then
# the totals, the median ratio and how many decks are at least 20 times
# faster.
#   bench/pdf/pdf_vs_libreoffice.sh BUILD_DIR [CORPUS_DIR] [OUTPUT_TABLE]
set -euo pipefail
build=${1:-build}
corpus=${2:-$(cd "$(dirname "$0")/../.." && pwd)/../shared/corpus}
table=${3:-/dev/null}
calvenne="$build/calvenne"
for tool in soffice bc; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
[ -d "$corpus" ] || { echo "no corpus at $corpus"; exit 1; }

work=$(mktemp -d)
profile=${LO_PROFILE:-/tmp/lo-pdf}
trap 'rm -rf "$work"' EXIT
mkdir "$work/ours" "$work/lo"
now() { date +%s.%N; }
# Each timed command starts with the other side's files on disk.
settle() { sync; }

# The profile is made once, outside the timing.
soffice "-env:UserInstallation=file://$profile" --headless --terminate_after_init >/dev/null 2>&1 || true

printf '%-48s %8s %8s %7s %10s %10s\n' deck ours_s lo_s times ours_kB lo_kB | tee "$table"
ours_all=0 theirs_all=0 ours_bytes=0 theirs_bytes=0 ratios=() failed=()
for deck in "$corpus"/*.ppt "$corpus"/*.pptx; do
    file=$(basename "$deck")
    name=${file%.*}
    # Decks of one base name in both formats each get their own run.
    rm -rf "$work/ours/"* "$work/lo/"*
    settle
    s=$(now)
    "$calvenne" convert "$deck" --to pdf -o "$work/ours" --quiet >/dev/null 2>&1 || true
    e=$(now)
    mine=$(echo "$e - $s" | bc)
    settle
    s=$(now)
    timeout 600 soffice "-env:UserInstallation=file://$profile" --headless --convert-to pdf \
        --outdir "$work/lo" "$deck" >/dev/null 2>&1 || true
    e=$(now)
    theirs=$(echo "$e - $s" | bc)
    ours_pdf="$work/ours/$name/$name.pdf" lo_pdf="$work/lo/$name.pdf"
    if [ ! -f "$ours_pdf" ] || [ ! -f "$lo_pdf" ]; then
        failed+=("$file ($([ -f "$ours_pdf" ] || printf 'ours ')$([ -f "$lo_pdf" ] || printf 'libreoffice'))")
        continue
    fi
    our_size=$(stat -c %s "$ours_pdf") their_size=$(stat -c %s "$lo_pdf")
    ratio=$(echo "$theirs / $mine" | bc -l)
    printf '%-48s %8.2f %8.2f %7.1f %10d %10d\n' "${file:0:48}" "$mine" "$theirs" "$ratio" \
        $((our_size / 1024)) $((their_size / 1024)) | tee -a "$table"
    ours_all=$(echo "$ours_all + $mine" | bc)
    theirs_all=$(echo "$theirs_all + $theirs" | bc)
    ours_bytes=$((ours_bytes + our_size)) theirs_bytes=$((theirs_bytes + their_size))
    ratios+=("$ratio")
done
median=$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n "$(((${#ratios[@]} + 1) / 2))p")
twenty=$(printf '%s\n' "${ratios[@]}" | awk '$1 >= 20' | wc -l)
printf 'decks %d: calvenne %.1f s, libreoffice %.1f s: %.1f times faster in all, %.1f for the median deck\n' \
    "${#ratios[@]}" "$ours_all" "$theirs_all" "$(echo "$theirs_all / $ours_all" | bc -l)" "$median"
printf '%d of %d decks at least 20 times faster\n' "$twenty" "${#ratios[@]}"
printf 'sizes: calvenne %d MB, libreoffice %d MB\n' $((ours_bytes >> 20)) $((theirs_bytes >> 20))
for deck in "${failed[@]}"; do
    printf 'no PDF from %s\n' "$deck"
done
