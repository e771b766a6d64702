#!/usr/bin/env bash
# A real one-node Slurm on this machine, started for this test and stopped by
# it: munged, slurmctld and slurmd with a configuration of their own in a
# temporary folder, on 127.0.0.1, as root, without systemd. It runs the job
# array of contrib/slurm over a list of the corpus and checks that
#   - three tasks convert every presentation exactly once, and their merged
#     results and outputs equal a one-machine run's;
#   - a task cancelled in the middle and resubmitted ends complete, and no
#     presentation is converted twice.
# Usage: slurm_array_test.sh CALVENNE CORPUS SBATCH_SCRIPT. Exit 77 (skipped)
# without root, Slurm or the corpus.
set -euo pipefail
calvenne=$(realpath "$1")
corpus=$2
array_script=$(realpath "$3")
# Text, whose output is the same byte for byte from run to run; small
# pictures for the cancelled task, slow enough to cancel in the middle.
read -r -a text <<<"${SLURM_TEST_OPTIONS:--t txt}"
read -r -a pictures <<<"${SLURM_TEST_CANCEL_OPTIONS:--t jpg --dpi 48}"

skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root to start the Slurm daemons"
for program in munged slurmctld slurmd sbatch squeue scancel jq; do
  command -v "$program" >/dev/null || skip "$program is not installed (scripts/install-deps.sh)"
done
[ -d "$corpus" ] || skip "no corpus at $corpus"

tmp=$(mktemp -d /tmp/calvenne-slurm-XXXXXX)
# munged wants its socket's folder open to every user.
chmod 755 "$tmp"
pids=()
stop_daemons() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
}
finish() {
  local status=$?
  stop_daemons
  if [ "$status" -ne 0 ]; then
    echo "--- logs in $tmp kept; last lines:"
    tail -n 20 "$tmp"/*.log 2>/dev/null || true
  else
    rm -rf "$tmp"
  fi
}
trap finish EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# munge: its own key, socket and files.
dd if=/dev/urandom of="$tmp/munge.key" bs=1024 count=1 status=none
chmod 400 "$tmp/munge.key"
munged --foreground --force --key-file="$tmp/munge.key" --socket="$tmp/munge.socket" \
  --pid-file="$tmp/munged.pid" --log-file="$tmp/munged.log" --seed-file="$tmp/munged.seed" \
  2>>"$tmp/munged.log" &
pids+=($!)

cpus=$(nproc)
mkdir -p "$tmp/state" "$tmp/spool"
cat >"$tmp/slurm.conf" <<CONF
ClusterName=calvennetest
SlurmctldHost=$(hostname -s)(127.0.0.1)
MailProg=/bin/true
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$tmp/munge.socket
CredType=cred/munge
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd.pid
SlurmctldLogFile=$tmp/slurmctld.log
SlurmdLogFile=$tmp/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
ReturnToService=2
NodeName=calvennenode NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=calvennenode Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$tmp/slurm.conf

for _ in $(seq 50); do [ -S "$tmp/munge.socket" ] && break; sleep 0.1; done
[ -S "$tmp/munge.socket" ] || fail "munged did not start"
slurmctld -D -i -f "$SLURM_CONF" >>"$tmp/slurmctld.log" 2>&1 &
pids+=($!)
slurmd -D -N calvennenode -f "$SLURM_CONF" >>"$tmp/slurmd.log" 2>&1 &
pids+=($!)
up=
for _ in $(seq 100); do
  if timeout 5 sinfo -h -N -o '%T' 2>/dev/null | grep -qx idle; then up=1; break; fi
  sleep 0.2
done
[ -n "$up" ] || fail "the Slurm node did not come up"

# The list: every presentation of the corpus, NUL-separated.
find "$corpus" -maxdepth 1 -type f \( -iname '*.ppt' -o -iname '*.pptx' \) -print0 | sort -z >"$tmp/decks.list"
decks=$(tr -cd '\0' <"$tmp/decks.list" | wc -c)
[ "$decks" -gt 3 ] || skip "too few presentations in $corpus"

# Results without the time each took, output folders relative to their run.
normalized() { # OUTPUT_ROOT FILE...
  local root=$1
  shift
  jq -c --arg root "$root" 'del(.seconds) | .output |= sub("^" + $root; "OUT")' "$@" | sort
}
# Every file below a folder, with its digest, the done records left out.
digests() { (cd "$1" && find . -type f ! -name .calvenne-done.json -print0 | sort -z | xargs -0 -r sha256sum); }
# Every file below a folder, the done records left out.
names() { (cd "$1" && find . -type f ! -name .calvenne-done.json | sort); }

single() { # NAME OPTIONS...
  local name=$1
  shift
  "$calvenne" convert --files-from "$tmp/decks.list" --null "$@" -q -o "$tmp/$name" \
    --results "$tmp/$name.jsonl" >/dev/null 2>"$tmp/$name-run.log" || true
  [ "$(wc -l <"$tmp/$name.jsonl")" -eq "$decks" ] || fail "the one-machine run reported $(wc -l <"$tmp/$name.jsonl") of $decks"
}
single single "${text[@]}"
single single-pictures "${pictures[@]}"

submit() { # RESULTS_DIR OUTPUT_DIR ARRAY OPTIONS...
  local results=$1 output=$2 array=$3
  shift 3
  mkdir -p "$results"
  (cd "$results" && CALVENNE_RESULTS=$results sbatch --parsable --array="$array" --cpus-per-task=1 \
    --export=ALL,CALVENNE="$calvenne" "$array_script" 3 "$tmp/decks.list" --null "$@" -o "$output")
}
wait_for() { # JOB
  for _ in $(seq 1800); do
    [ -z "$(squeue -h -j "$1" 2>/dev/null)" ] && return 0
    sleep 0.2
  done
  fail "job $1 did not end"
}

# Three tasks over the list.
job=$(submit "$tmp/array" "$tmp/out" 0-2 "${text[@]}")
wait_for "$job"
ls "$tmp/array"/results-*.jsonl >/dev/null || fail "no results file"
[ "$(ls "$tmp/array"/results-*.jsonl | wc -l)" -eq 3 ] || fail "not three results files"
diff <(normalized "$tmp/single" "$tmp/single.jsonl") <(normalized "$tmp/out" "$tmp/array"/results-*.jsonl) \
  || fail "the array's merged results differ from the one-machine run's"
dups=$(jq -r 'select(.status == "ok") | .input' "$tmp/array"/results-*.jsonl | sort | uniq -d)
[ -z "$dups" ] || fail "converted more than once: $dups"
diff <(digests "$tmp/single") <(digests "$tmp/out") >/dev/null || fail "the array's outputs differ from the one-machine run's"
echo "array of 3: $decks presentations, each reported once, results and outputs as one machine's"

# Cancel task 1 once it has converted a few presentations, then resubmit it.
job=$(submit "$tmp/cancel" "$tmp/cancel-out" 0-2 "${pictures[@]}")
partial=
for _ in $(seq 3000); do
  partial=$(ls "$tmp/cancel"/results-1-*.jsonl 2>/dev/null | head -1 || true)
  if [ -n "$partial" ] && [ "$(wc -l <"$partial")" -ge 3 ]; then break; fi
  sleep 0.05
done
[ -n "$partial" ] && [ "$(wc -l <"$partial")" -ge 3 ] || fail "task 1 converted nothing to cancel"
scancel "${job}_1"
wait_for "$job"
before=$(wc -l <"$partial")
[ "$before" -lt $(((decks + 2 - 1) / 3)) ] || fail "task 1 had finished before it was cancelled"
again=$(submit "$tmp/cancel" "$tmp/cancel-out" 1 "${pictures[@]}")
wait_for "$again"
all=("$tmp/cancel"/results-*.jsonl)
dups=$(jq -r 'select(.status == "ok") | .input' "${all[@]}" | sort | uniq -d)
[ -z "$dups" ] || fail "converted twice after the resubmission: $dups"
resubmitted=$(ls "$tmp/cancel"/results-1-"$again"*.jsonl)
skipped=$(jq -r 'select(.status == "skipped") | .input' "$resubmitted" | sort)
[ "$skipped" = "$(jq -r 'select(.status == "ok") | .input' "$partial" | sort)" ] \
  || fail "the resubmitted task did not skip exactly what the cancelled one had converted"
# Complete: every presentation ends as it did on one machine.
final() { jq -c 'select(.status != "skipped") | {input, status}' "$@" | sort -u; }
diff <(final "$tmp/single-pictures.jsonl") <(final "${all[@]}") || fail "incomplete after the resubmission"
# (Names only: a few decks' pictures differ by some bytes from run to run.)
diff <(names "$tmp/single-pictures") <(names "$tmp/cancel-out") || fail "outputs differ after the resubmission"
echo "cancelled task 1 after $before of its presentations; resubmitted, it skipped them and converted the rest"
