#!/usr/bin/env bash
# Installs the packages, builds the command line and converts the bundled
# sample deck.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
"$top/scripts/install-deps.sh"
BUILD=$build TARGET=calvenne "$top/scripts/build.sh"
"$top/scripts/run-demo.sh" "$build"
