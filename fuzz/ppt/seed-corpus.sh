#!/usr/bin/env bash
# Copies the shared corpus's .ppt files into a fresh seed folder for
# ppt_fuzzer (the fuzzer writes new inputs into it, so never point it at
# the shared corpus itself).
#   fuzz/ppt/seed-corpus.sh [SEED_DIR] [CORPUS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seed=${1:-$here/../../build-fuzz-ppt/ppt-seed}
corpus=${2:-$here/../../../shared/corpus}
mkdir -p "$seed"
find "$corpus" -maxdepth 1 -iname '*.ppt' -exec cp -f {} "$seed"/ \;
echo "$(ls "$seed" | wc -l) seeds in $seed"
