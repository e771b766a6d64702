#!/usr/bin/env bash
# Converts every deck of a folder to the text targets with two builds of
# calvenne and reports any output that differs byte for byte. Used when the
# readers or the deck model change: the text targets must not notice.
#   compare-text-targets.sh BEFORE_CALVENNE AFTER_CALVENNE DECK_FOLDER [TARGET...]
# Each deck is converted in a folder of its own, so that decks of the same
# base name (x.ppt and x.pptx) are both compared.
set -euo pipefail
before=$1 after=$2 decks=$3
shift 3
if [ $# -gt 0 ]; then targets=("$@"); else targets=(txt rtf); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for target in "${targets[@]}"; do
    compared=0
    while IFS= read -r -d '' deck; do
        name=$(basename "$deck")
        for side in before after; do
            binary=$before
            [ "$side" = after ] && binary=$after
            mkdir -p "$work/$side/$name"
            cp "$deck" "$work/$side/$name/"
            rc=0
            "$binary" convert "$work/$side/$name/$name" --to "$target" -q \
                > "$work/$side/$name.out" 2> "$work/$side/$name.err" || rc=$?
            echo "$rc" > "$work/$side/$name.rc"
            sed -i "s#$work/$side#WORK#g" "$work/$side/$name.out" "$work/$side/$name.err"
        done
        if ! diff -r "$work/before" "$work/after" > /dev/null; then
            echo "differs: $target $name"
            status=1
        fi
        compared=$((compared + 1))
        rm -rf "$work/before" "$work/after"
    done < <(find "$decks" -maxdepth 1 -type f \( -iname '*.ppt' -o -iname '*.pptx' \) -print0 | sort -z)
    echo "$target: compared outputs, messages and exit of $compared decks"
done
exit $status
