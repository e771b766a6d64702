#!/usr/bin/env bash
# Runs every benchmark against the build in $1.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/bench/txt/txt_vs_catppt.sh" "$build"
for bench in "$build"/bench/*/*_bench; do
    [ -x "$bench" ] && "$bench"
done
