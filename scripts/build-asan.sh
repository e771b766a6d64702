#!/usr/bin/env bash
# Configures and builds the sanitizer tree into $ASAN_BUILD (default
# build-asan): Debug, AddressSanitizer and UndefinedBehaviorSanitizer, no
# benchmarks. scripts/test.sh runs its unit tests, `make sweep` the corpus
# through it. Further arguments go to cmake.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ASAN_BUILD:-$top/build-asan} "$top/scripts/build.sh" \
    -DCMAKE_BUILD_TYPE=Debug -DCALVENNE_SANITIZE=ON -DCALVENNE_BENCH=OFF "$@"
