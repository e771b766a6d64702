#!/usr/bin/env bash
# Text export of the corpus's .ppt files: Calvenne against catppt (Debian's
# catdoc) over the same files, in the same run.
#   bench/txt/txt_vs_catppt.sh BUILD_DIR [CORPUS_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
corpus=${2:-$(cd "$(dirname "$0")/../.." && pwd)/../shared/corpus}
rounds=${3:-3}
calvenne="$build/calvenne"
command -v catppt >/dev/null || { echo "catppt is not installed (Debian package catdoc)"; exit 1; }
[ -d "$corpus" ] || { echo "no corpus at $corpus"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/decks"
cp "$corpus"/*.ppt "$work/decks/"
count=$(ls "$work/decks" | wc -l)

now() { date +%s.%N; }
best() { sort -n | head -1; }

calvenne_folder=() calvenne_each=() catppt_each=()
for ((r = 0; r < rounds; r++)); do
    # One command over the folder: how a batch is run.
    rm -rf "$work/out" && cp -r "$work/decks" "$work/out"
    s=$(now); "$calvenne" convert "$work/out" --to txt --quiet >/dev/null 2>&1 || true; e=$(now)
    calvenne_folder+=("$(echo "$e - $s" | bc)")
    # One process per file, as catppt is run.
    rm -rf "$work/out" && cp -r "$work/decks" "$work/out"
    s=$(now)
    for deck in "$work/out"/*.ppt; do "$calvenne" convert "$deck" --to txt --quiet >/dev/null 2>&1 || true; done
    e=$(now)
    calvenne_each+=("$(echo "$e - $s" | bc)")
    s=$(now)
    for deck in "$work/decks"/*.ppt; do catppt "$deck" >/dev/null 2>&1 || true; done
    e=$(now)
    catppt_each+=("$(echo "$e - $s" | bc)")
done

folder=$(printf '%s\n' "${calvenne_folder[@]}" | best)
each=$(printf '%s\n' "${calvenne_each[@]}" | best)
cat=$(printf '%s\n' "${catppt_each[@]}" | best)
printf '%d .ppt files, best of %d rounds (wall seconds)\n' "$count" "$rounds"
printf '  calvenne, one folder run      %8.3f\n' "$folder"
printf '  calvenne, one process a file  %8.3f\n' "$each"
printf '  catppt, one process a file    %8.3f\n' "$cat"
printf '  ratio calvenne folder / catppt   %.2f\n' "$(echo "$folder / $cat" | bc -l)"
printf '  ratio calvenne each / catppt     %.2f\n' "$(echo "$each / $cat" | bc -l)"
