#!/usr/bin/env bash
# Copies the shared corpus's .ppt files into a fresh seed folder for
# ppt_fuzzer (the fuzzer writes new inputs into it, so never point it at
# the shared corpus itself), with small decks of crafted pictures (picture
# records holding what their type does not say, metafiles dear to play).
#   fuzz/ppt/seed-corpus.sh [SEED_DIR] [CORPUS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seed=${1:-$here/../../build-fuzz-ppt/ppt-seed}
corpus=${2:-$here/../../../shared/corpus}
mkdir -p "$seed"
find "$corpus" -maxdepth 1 -iname '*.ppt' -exec cp -f {} "$seed"/ \;
crafted=$(mktemp -d)
python3 "$here/../../bench/hostile/make_picture_attacks.py" --fuzz-seeds "$crafted" > /dev/null
cp -f "$crafted"/*.ppt "$seed"/
rm -rf "$crafted"
echo "$(ls "$seed" | wc -l) seeds in $seed"
