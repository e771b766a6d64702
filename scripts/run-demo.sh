#!/usr/bin/env bash
# Converts the bundled sample deck in a scratch folder of the build tree and
# shows what was written.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
demo="$build/demo"
rm -rf "$demo"
mkdir -p "$demo"
cp "$top/assets/sample-deck/sample.ppt" "$demo/"
for target in txt rtf html; do
    "$build/calvenne" convert "$demo/sample.ppt" --to "$target" --quiet
done
echo
echo "Written to $demo/sample/:"
ls -l "$demo/sample"
echo
echo "--- $demo/sample/sample.txt ---"
# Lone CRs (paragraphs inside one shape) shown as line breaks.
sed 's/\r$//; s/\r/\n/g' "$demo/sample/sample.txt"
echo
