#!/bin/bash
# One task of a Slurm job array that converts a list of presentations:
#
#   sbatch --array=0-99 calvenne-array.sbatch 100 decks.list -o /archive/out -t txt
#
# converts, in 100 tasks, the presentations decks.list names (one a line; add
# --null for a list from find -print0). The first argument is the number of
# shares: give it again unchanged when resubmitting a task on its own
# (sbatch --array=17 calvenne-array.sbatch 100 decks.list ...), since the
# array's own count is then 1. Everything after the list goes to
# `calvenne convert` as it is.
#
# Each task writes its results to $CALVENNE_RESULTS (default: the folder it
# was submitted from) as results-TASK-JOBID.jsonl, and always runs with
# --skip-done: a resubmitted task leaves alone what an earlier try finished.
#SBATCH --job-name=calvenne
#SBATCH --cpus-per-task=1
#SBATCH --output=calvenne-%A_%a.log
set -euo pipefail

if [ $# -lt 2 ] || [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
  echo "usage: sbatch --array=0-(SHARDS-1) $0 SHARDS LIST [calvenne convert options...]" >&2
  exit 2
fi
shards=$1
list=$2
shift 2
results=${CALVENNE_RESULTS:-${SLURM_SUBMIT_DIR:-.}}
mkdir -p "$results"

exec "${CALVENNE:-calvenne}" convert \
  --files-from "$list" \
  --shard "$SLURM_ARRAY_TASK_ID/$shards" \
  --jobs "${SLURM_CPUS_PER_TASK:-1}" \
  --results "$results/results-$SLURM_ARRAY_TASK_ID-$SLURM_JOB_ID.jsonl" \
  --skip-done \
  --quiet \
  "$@"
