#!/usr/bin/env bash
# Installs, builds and converts the bundled sample deck.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
BUILD=$build "$top/scripts/build.sh"
"$top/scripts/run-demo.sh" "$build"
