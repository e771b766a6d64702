#!/usr/bin/env bash
# Runs every benchmark against the build in $1.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/bench/txt/txt_vs_catppt.sh" "$build"
"$top/bench/txt/startup.sh" "$top/assets/sample-deck/sample.ppt" 20 "$build/calvenne"
# The LibreOffice route is only there when scripts/install-render-comparison.sh ran.
if command -v soffice >/dev/null; then
    "$top/bench/pictures/jpg_vs_libreoffice.sh" "$build"
    "$top/bench/pictures/jpg_vs_libreoffice.sh" "$build" "$top/../shared/corpus" pptx
fi
for bench in "$build"/bench/*/*_bench; do
    [ -x "$bench" ] && "$bench"
done
