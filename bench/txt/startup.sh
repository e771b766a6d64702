#!/usr/bin/env bash
# Start-up of the text targets: the time `calvenne convert DECK --to txt`
# takes on a one-slide deck, best of ROUNDS, for one or more builds of
# calvenne (say, before and after a change), and whether each links any
# GUI library (it must not: the text targets start without them).
#   bench/txt/startup.sh DECK ROUNDS CALVENNE...
set -euo pipefail
deck=$1 rounds=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for calvenne in "$@"; do
    cp "$deck" "$work/deck.${deck##*.}"
    best=""
    for ((r = 0; r < rounds; r++)); do
        rm -rf "$work/deck"
        s=$(date +%s%N)
        "$calvenne" convert "$work/deck.${deck##*.}" --to txt --quiet >/dev/null 2>&1
        e=$(date +%s%N)
        ms=$(( (e - s) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    gui=$(ldd "$calvenne" | grep -c -E 'libQt6(Gui|Widgets)' || true)
    printf '%-50s best %4d ms over %d rounds, GUI libraries linked: %d\n' "$calvenne" "$best" \
        "$rounds" "$gui"
done
