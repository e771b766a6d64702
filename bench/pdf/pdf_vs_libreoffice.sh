#!/usr/bin/env bash
# Each deck of the corpus to one PDF document: Calvenne's "pdf" target
# against LibreOffice's `--convert-to pdf`, one command per deck on each side
# (what converting a single deck costs, start-up included; LibreOffice keeps
# one profile for the whole run, so only its first start builds the profile).
# Prints per deck the seconds and file sizes side by side and the ratio, then
# the totals, the median ratio and how many decks are at least 20 times
# faster. Seconds are given twice: as on the clock and as processor time
# (user and system, the programs' children included), which a machine busy
# with other work stretches far less than the clock.
#   bench/pdf/pdf_vs_libreoffice.sh BUILD_DIR [CORPUS_DIR] [OUTPUT_TABLE]
set -euo pipefail
build=${1:-build}
corpus=${2:-$(cd "$(dirname "$0")/../.." && pwd)/../shared/corpus}
table=${3:-/dev/null}
calvenne="$build/calvenne"
for tool in soffice bc /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
[ -d "$corpus" ] || { echo "no corpus at $corpus"; exit 1; }

work=$(mktemp -d)
profile=${LO_PROFILE:-/tmp/lo-pdf}
trap 'rm -rf "$work"' EXIT
mkdir "$work/ours" "$work/lo"
# Runs a command, leaving its clock and processor seconds in $wall and $cpu.
timed() {
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >/dev/null 2>&1 || true
    read -r wall user system <"$work/time"
    cpu=$(echo "$user + $system" | bc)
}
# Each timed command starts with the other side's files on disk.
settle() { sync; }

# The profile is made once, outside the timing.
soffice "-env:UserInstallation=file://$profile" --headless --terminate_after_init >/dev/null 2>&1 || true

printf '%-48s %8s %8s %7s %8s %8s %7s %10s %10s\n' deck ours_s lo_s times ours_cpu lo_cpu times \
    ours_kB lo_kB | tee "$table"
ours_all=0 theirs_all=0 ours_cpu_all=0 theirs_cpu_all=0 ours_bytes=0 theirs_bytes=0
ratios=() cpu_ratios=() failed=()
for deck in "$corpus"/*.ppt "$corpus"/*.pptx; do
    file=$(basename "$deck")
    name=${file%.*}
    # Decks of one base name in both formats each get their own run.
    rm -rf "$work/ours/"* "$work/lo/"*
    settle
    timed "$calvenne" convert "$deck" --to pdf -o "$work/ours" --quiet
    mine=$wall mine_cpu=$cpu
    settle
    timed timeout 600 soffice "-env:UserInstallation=file://$profile" --headless \
        --convert-to pdf --outdir "$work/lo" "$deck"
    theirs=$wall theirs_cpu=$cpu
    ours_pdf="$work/ours/$name/$name.pdf" lo_pdf="$work/lo/$name.pdf"
    if [ ! -f "$ours_pdf" ] || [ ! -f "$lo_pdf" ]; then
        failed+=("$file ($([ -f "$ours_pdf" ] || printf 'ours ')$([ -f "$lo_pdf" ] || printf 'libreoffice'))")
        continue
    fi
    our_size=$(stat -c %s "$ours_pdf") their_size=$(stat -c %s "$lo_pdf")
    ratio=$(echo "$theirs / $mine" | bc -l)
    cpu_ratio=$(echo "$theirs_cpu / ($mine_cpu + 0.001)" | bc -l)
    printf '%-48s %8.2f %8.2f %7.1f %8.2f %8.2f %7.1f %10d %10d\n' "${file:0:48}" "$mine" \
        "$theirs" "$ratio" "$mine_cpu" "$theirs_cpu" "$cpu_ratio" $((our_size / 1024)) \
        $((their_size / 1024)) | tee -a "$table"
    ours_all=$(echo "$ours_all + $mine" | bc)
    theirs_all=$(echo "$theirs_all + $theirs" | bc)
    ours_bytes=$((ours_bytes + our_size)) theirs_bytes=$((theirs_bytes + their_size))
    ours_cpu_all=$(echo "$ours_cpu_all + $mine_cpu" | bc)
    theirs_cpu_all=$(echo "$theirs_cpu_all + $theirs_cpu" | bc)
    ratios+=("$ratio") cpu_ratios+=("$cpu_ratio")
done
median=$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n "$(((${#ratios[@]} + 1) / 2))p")
twenty=$(printf '%s\n' "${ratios[@]}" | awk '$1 >= 20' | wc -l)
printf 'decks %d: calvenne %.1f s, libreoffice %.1f s: %.1f times faster in all, %.1f for the median deck\n' \
    "${#ratios[@]}" "$ours_all" "$theirs_all" "$(echo "$theirs_all / $ours_all" | bc -l)" "$median"
printf '%d of %d decks at least 20 times faster\n' "$twenty" "${#ratios[@]}"
cpu_median=$(printf '%s\n' "${cpu_ratios[@]}" | sort -g | sed -n "$(((${#cpu_ratios[@]} + 1) / 2))p")
cpu_twenty=$(printf '%s\n' "${cpu_ratios[@]}" | awk '$1 >= 20' | wc -l)
printf 'processor time: calvenne %.1f s, libreoffice %.1f s: %.1f times less in all, %.1f for the median deck; %d decks at least 20 times\n' \
    "$ours_cpu_all" "$theirs_cpu_all" "$(echo "$theirs_cpu_all / $ours_cpu_all" | bc -l)" \
    "$cpu_median" "$cpu_twenty"
printf 'sizes: calvenne %d MB, libreoffice %d MB\n' $((ours_bytes >> 20)) $((theirs_bytes >> 20))
for deck in "${failed[@]}"; do
    printf 'no PDF from %s\n' "$deck"
done
