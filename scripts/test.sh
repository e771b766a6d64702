#!/usr/bin/env bash
# Installs the packages, then builds and tests two trees, warnings as errors
# in both:
#   $BUILD (default build), RelWithDebInfo: CTest labels unit and corpus (the
#     corpus tests skip themselves when ../shared/corpus is absent), and window
#     (the window on a virtual desktop with a compositor, under a minute);
#   $ASAN_BUILD (default build-asan), Debug under AddressSanitizer and
#     UndefinedBehaviorSanitizer: label unit. `make sweep` reuses this tree.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
asan_build=${ASAN_BUILD:-$top/build-asan}
jobs=${JOBS:-2}
"$top/scripts/install-deps.sh"

BUILD=$build "$top/scripts/build.sh" -DCALVENNE_WERROR=ON
ctest --test-dir "$build" -L '^(unit|corpus|window)$' --output-on-failure -j "$jobs" --timeout 300

ASAN_BUILD=$asan_build "$top/scripts/build-asan.sh" -DCALVENNE_WERROR=ON
# UBSan stops at its first report (-fno-sanitize-recover); the stack says where.
# ASan ends a process by abort() rather than exit status 1, so the command
# line's supervisor sees a worker's sanitizer report, or a signal it catches
# (the crashing test worker's SIGSEGV), as the crash it is.
ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    ctest --test-dir "$asan_build" -L '^unit$' --output-on-failure -j "$jobs" --timeout 600
