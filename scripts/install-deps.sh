#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Calvenne needs.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  libgtest-dev libgmock-dev libbenchmark-dev \
  clang libclang-rt-dev \
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev \
  libqt6svg6 qt6-qpa-plugins \
  libgsf-1-dev \
  fonts-noto-cjk fonts-dejavu-core \
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea \
  catdoc antiword wv \
  python3
