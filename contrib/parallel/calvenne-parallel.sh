#!/bin/bash
# Converts a list of presentations in SHARDS tasks spread by GNU parallel
# over ssh hosts (":" is this machine):
#
#   calvenne-parallel.sh -S node1,node2,: 12 decks.list --null -o /archive-out -t txt
#
# Each task is `calvenne convert --files-from LIST --shard K/SHARDS` with its
# own results file (results-K.jsonl in the current folder, or in
# $CALVENNE_RESULTS, which every host must reach: a shared file system, like
# the list and the outputs) and --skip-done, so running the same command
# again redoes only what did not finish. Options after the list go to
# `calvenne convert` as they are.
set -euo pipefail

if [ "${1:-}" != "-S" ] || [ $# -lt 4 ]; then
  echo "usage: $0 -S HOST[,HOST...] SHARDS LIST [calvenne convert options...]" >&2
  exit 2
fi
hosts=$2
shards=$3
list=$(realpath "$4")
shift 4
results=$(realpath "${CALVENNE_RESULTS:-.}")

# -q: every word reaches calvenne as it is, on this host or over ssh, never
# read by a shell; {} is the share's number. One task a core of each host.
seq 0 $((shards - 1)) | parallel --will-cite --halt never -q -S "$hosts" --jobs 100% \
  "${CALVENNE:-calvenne}" convert --files-from "$list" --shard "{}/$shards" \
  --results "$results/results-{}.jsonl" --skip-done --quiet "$@"
