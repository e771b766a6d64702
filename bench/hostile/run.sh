#!/usr/bin/env bash
# Converts every crafted deck in a folder to each target with a build's
# calvenne, one conversion at a time, and prints for each: the outcome ("ok",
# or "failed" and calvenne's reason), the seconds, and the peak resident
# memory of the largest process. Without a folder, the decks are made afresh
# by every bench/hostile/make_*.py.
#   bench/hostile/run.sh BUILD [FOLDER]
# TIMEOUT (default 120) is given to calvenne as --timeout; TARGETS (default
# "jpg txt doc") are the targets. Exit status 1 when any conversion takes
# 1 GB or more, crashes or runs out of time: a crafted deck must end within
# bounds, converted or failed with its reason.
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD [FOLDER]}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
timeout=${TIMEOUT:-120}
targets=${TARGETS:-jpg txt doc}
limit_mb=1024

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $# -ge 2 ]; then
    decks=$(cd "$2" && pwd)
else
    decks=$work/decks
    for make in "$here"/make_*.py; do
        python3 "$make" "$decks" >/dev/null
    done
fi

# /usr/bin/time reports the largest resident set of calvenne and of every
# descendant it waited for (the kernel's maximum over reaped children,
# getrusage(RUSAGE_CHILDREN)): calvenne waits for its workers, so this is the
# peak of the largest of them, not a sum.
status=0
printf '%-26s %-4s %8s %8s  %s\n' deck to seconds 'peak MB' outcome
for deck in "$decks"/*.ppt "$decks"/*.pptx; do
    [ -e "$deck" ] || continue
    for target in $targets; do
        rm -rf "$work/out"
        mkdir -p "$work/out"
        /usr/bin/time -f '%e %M' -o "$work/time" \
            "$build/calvenne" convert "$deck" --to "$target" --quiet --timeout "$timeout" \
            --output-dir "$work/out" >"$work/result" 2>"$work/stderr" || true
        # After a line saying so when calvenne's exit status is not 0.
        read -r seconds kilobytes < <(tail -n 1 "$work/time")
        # calvenne prints "ok<TAB>input<TAB>folder" or "failed<TAB>input<TAB>reason".
        outcome=$(awk -F '\t' '$1 == "ok" { print "ok" } $1 == "failed" { print "failed: " $3 }' \
            "$work/result")
        [ -n "$outcome" ] || outcome="no result: $(tail -n 1 "$work/stderr")"
        peak_mb=$((kilobytes / 1024))
        flag=""
        if [ "$peak_mb" -ge "$limit_mb" ] || ! [[ "$outcome" == ok || "$outcome" == failed:* ]] \
            || [[ "$outcome" == *"gave up after"* || "$outcome" == *crashed* \
                || "$outcome" == *"without a result"* ]]; then
            flag="  <-- beyond bounds"
            status=1
        fi
        printf '%-26s %-4s %8s %8d  %s%s\n' "$(basename "$deck")" "$target" "$seconds" "$peak_mb" \
            "$outcome" "$flag"
    done
done
exit $status
