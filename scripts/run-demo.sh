#!/usr/bin/env bash
# Converts the bundled sample deck to each demo target, in a scratch folder
# per target under the build tree, so that each folder holds exactly what
# that target wrote; prints each `ok` line followed by the files written.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
demo="$build/demo"
rm -rf "$demo"
for target in jpg txt rtf doc html; do
    mkdir -p "$demo/$target"
    cp "$top/assets/sample-deck/sample.ppt" "$demo/$target/"
    status=0
    line=$("$build/calvenne" convert "$demo/$target/sample.ppt" --to "$target" --quiet) || status=$?
    echo "$line"
    IFS=$'\t' read -r outcome _ folder <<<"$line"
    if [ "$status" -ne 0 ] || [ "$outcome" != ok ]; then
        echo "the $target conversion failed (exit status $status)" >&2
        exit 1
    fi
    find "$folder" -type f -printf "    $target wrote %p (%s bytes)\n" | sort
done
echo
echo "--- $demo/txt/sample/sample.txt ---"
# Lone CRs (paragraphs inside one shape) shown as line breaks.
sed 's/\r$//; s/\r/\n/g' "$demo/txt/sample/sample.txt"
echo
