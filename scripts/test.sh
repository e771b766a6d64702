#!/usr/bin/env bash
# Installs, builds and runs the tests (CTest labels unit and corpus; the corpus
# tests skip themselves when ../shared/corpus is absent).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
"$top/scripts/install-deps.sh"
BUILD=$build "$top/scripts/build.sh" -DCALVENNE_WERROR=ON
ctest --test-dir "$build" -L '^(unit|corpus)$' --output-on-failure -j "${JOBS:-2}" --timeout 300
