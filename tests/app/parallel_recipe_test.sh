#!/usr/bin/env bash
# contrib/parallel run on this machine (GNU parallel's host ":") over a
# folder of decks, in three shares: every deck is reported once, the shares'
# results and outputs equal one run's, and running the same command again
# converts nothing a second time.
# Usage: parallel_recipe_test.sh CALVENNE SOURCE_DIR. Exit 77 (skipped)
# without GNU parallel or jq.
set -euo pipefail
calvenne=$(realpath "$1")
source_dir=$(realpath "$2")
for program in parallel jq; do
  command -v "$program" >/dev/null || { echo "skipped: $program is not installed"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir "$tmp/decks" "$tmp/one" "$tmp/shares"
cp "$source_dir"/assets/sample-deck/sample.ppt* "$source_dir"/tests/fixtures/*.ppt "$tmp/decks/"
cp "$source_dir/assets/sample-deck/sample.ppt" "$tmp/decks/with
line break.ppt"
printf 'not a presentation' >"$tmp/decks/broken.ppt"
find "$tmp/decks" -type f -print0 >"$tmp/decks.list"
decks=$(tr -cd '\0' <"$tmp/decks.list" | wc -c)

normalized() { # OUTPUT_ROOT FILE...
  local root=$1
  shift
  jq -c --arg root "$root" 'del(.seconds) | .output |= sub("^" + $root; "OUT")' "$@" | sort
}
digests() { (cd "$1" && find . -type f ! -name .calvenne-done.json -print0 | sort -z | xargs -0 -r sha256sum); }

"$calvenne" convert --files-from "$tmp/decks.list" --null -t rtf -q -o "$tmp/one/out" \
  --results "$tmp/one/results.jsonl" >/dev/null 2>&1 || true
[ "$(wc -l <"$tmp/one/results.jsonl")" -eq "$decks" ] || fail "the single run reported $(wc -l <"$tmp/one/results.jsonl") of $decks"

cd "$tmp/shares"
CALVENNE=$calvenne "$source_dir/contrib/parallel/calvenne-parallel.sh" -S : 3 "$tmp/decks.list" \
  --null -t rtf -o "$tmp/shares/out" >/dev/null 2>&1 || true
[ "$(ls results-*.jsonl | wc -l)" -eq 3 ] || fail "not three results files"
diff <(normalized "$tmp/one/out" "$tmp/one/results.jsonl") <(normalized "$tmp/shares/out" results-*.jsonl) \
  || fail "the shares' results differ from one run's"
diff <(digests "$tmp/one/out") <(digests "$tmp/shares/out") || fail "the shares' outputs differ from one run's"

# Again: what was converted is skipped, only the broken deck is tried again.
CALVENNE=$calvenne "$source_dir/contrib/parallel/calvenne-parallel.sh" -S : 3 "$tmp/decks.list" \
  --null -t rtf -o "$tmp/shares/out" >/dev/null 2>&1 || true
[ -z "$(jq -r 'select(.status == "ok") | .input' results-*.jsonl)" ] || fail "converted again"
[ "$(jq -s 'map(select(.status == "skipped")) | length' results-*.jsonl)" -eq $((decks - 1)) ] \
  || fail "not every converted deck was skipped"
echo "3 shares over $decks decks add up to one run; run again, they skip all but the broken deck"
