#!/usr/bin/env bash
# Converts every deck of a folder to every target (or the ones named) with one
# build of calvenne and prints a digest of what came out: one line per output
# file with its SHA-256, and each run's exit status, result line and messages.
# Two digests, taken before and after a change that must not alter any output,
# are compared with diff:
#   output-digest.sh BUILD/calvenne ../shared/corpus > before.txt
#   (change, build)
#   output-digest.sh BUILD/calvenne ../shared/corpus > after.txt
#   diff before.txt after.txt
# Each deck is converted in a folder of its own, so that decks of the same base
# name (x.ppt and x.pptx) are both seen. JOBS (default 2) decks at a time.
# Slides may show the date or time of day, and documents carry the date they
# were made: with faketime installed (Debian's package) every run sees the same
# wall clock; without it those outputs differ from one run to the next.
set -euo pipefail
calvenne=$(realpath "$1")
decks=$2
shift 2
if [ $# -gt 0 ]; then targets=("$@"); else
    targets=(jpg doc htm html txt stxt mht mhtml csshtml rtf xml)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frozen_clock=
if command -v faketime > /dev/null; then
    frozen_clock='2026-01-01 12:00:00'
else
    echo "output-digest: faketime is not installed: outputs that show the date or time will differ" >&2
fi

# digest_one TARGET DECK: converts one deck and prints its lines.
digest_one() {
    local target=$1 deck=$2 name folder rc=0 run=("$calvenne")
    # A stopped wall clock (-f: without it faketime starts the clock there and
    # lets it run); the monotonic one runs, so time limits still work. Files'
    # times stay true (NO_FAKE_STAT): fontconfig checks its cache against the
    # font folders' times, and faked ones would have every run on the machine
    # rescan all fonts (half a second of processor a deck) and rewrite it.
    [ -n "$frozen_clock" ] &&
        run=(env FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 faketime -f "$frozen_clock" "$calvenne")
    name=$(basename "$deck")
    folder="$work/$target/$name"
    mkdir -p "$folder"
    cp "$deck" "$folder/"
    "${run[@]}" convert "$folder/$name" --to "$target" -q \
        > "$folder.out" 2> "$folder.err" || rc=$?
    # The work folder's name changes from run to run; the messages name it.
    sed -i "s#$folder#DECK#g" "$folder.out" "$folder.err"
    echo "$target	$name	exit	$rc"
    echo "$target	$name	stdout	$(sha256sum < "$folder.out" | cut -c1-64)"
    echo "$target	$name	stderr	$(sha256sum < "$folder.err" | cut -c1-64)"
    # A web archive names the folder it was written in (here a temporary one):
    # its file name is kept, the folder left out.
    (cd "$folder" && find . -type f ! -name "$name" -print0 | sort -z) |
        while IFS= read -r -d '' file; do
            case $file in
            *.mht | *.mhtml)
                sum=$(LC_ALL=C sed -E 's#^(Content-Location: file://).*/#\1DIR/#' \
                    "$folder/$file" | sha256sum) ;;
            *) sum=$(sha256sum < "$folder/$file") ;;
            esac
            sum=${sum:0:64}
            echo "$target	$name	${file#./}	$sum"
        done
    rm -rf "$folder" "$folder.out" "$folder.err"
}
export -f digest_one
export calvenne work frozen_clock

for target in "${targets[@]}"; do
    find "$decks" -maxdepth 1 -type f \( -iname '*.ppt' -o -iname '*.pptx' \) -print0 | sort -z |
        xargs -0 -r -n 1 -P "${JOBS:-2}" bash -c 'digest_one "$0" "$1"' "$target" |
        LC_ALL=C sort
done
