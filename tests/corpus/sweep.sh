#!/usr/bin/env bash
# Converts every presentation of the corpus, one process each, to text, to
# RTF and to slide pictures. Each must either convert or fail cleanly ("failed" line, exit status
# 1) within the time limit; a crash, a hang or a sanitizer report fails the
# sweep. The conversion runs in a worker process, whose crash or sanitizer
# report the command line turns into a "failed" line: those reasons, and any
# sanitizer report on standard error, are faults too.
set -u
calvenne=$1
corpus=$2
# Seconds a conversion, there to catch hangs: the largest deck (7.7 MB of
# slide XML) takes 5 s to read in the Debug sanitizer build on a 2 GHz
# machine, several times what a release build takes.
limit=${3:-30}
if [ ! -d "$corpus" ]; then
    echo "corpus folder $corpus is absent: skipping the sweep"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-exitcode=86:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:exitcode=87:print_stacktrace=1}

problems=0 converted=0 failed=0
for deck in "$corpus"/*.ppt "$corpus"/*.pptx; do
    name=$(basename "$deck")
    cp "$deck" "$work/$name"
    for target in txt rtf jpg; do
        out=$(timeout "$limit" "$calvenne" convert "$work/$name" --to "$target" --quiet 2>"$work/stderr")
        status=$?
        if grep -q -E 'Sanitizer|runtime error' "$work/stderr" ||
           grep -q -E $'^failed\t.*\t(the conversion crashed|the conversion ended without a result|gave up after)' <<<"$out"; then
            status=fault
        fi
        case "$status:$out" in
        0:ok*) converted=$((converted + 1)) ;;
        1:failed*) failed=$((failed + 1)) ;;
        124:*) echo "HANG ($limit s): $name --to $target"; problems=$((problems + 1)) ;;
        *)
            echo "FAULT ($status): $name --to $target"
            printf '%s\n' "$out"
            sed -n '1,30p' "$work/stderr"
            problems=$((problems + 1))
            ;;
        esac
    done
    rm -rf "$work/${name%.*}" "$work/$name"
done
echo "converted $converted, failed cleanly $failed, problems $problems"
[ "$problems" -eq 0 ]
