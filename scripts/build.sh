#!/usr/bin/env bash
# Configures and builds into $BUILD (default build), RelWithDebInfo unless the
# arguments, passed on to cmake, say otherwise. $TARGET builds one target only
# (default: all). Installs nothing: scripts/install-deps.sh does that.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j "${JOBS:-2}" ${TARGET:+--target "$TARGET"}
