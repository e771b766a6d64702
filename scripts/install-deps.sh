#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Calvenne
# needs (the demo, the tests, the sanitizer and fuzz builds, the benchmarks).
# When all of them are already installed it only says so: no apt-get, no
# network, no root, so the scripts that call it first stay quick.
set -euo pipefail
packages=(
  # build
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libxcb1-dev
  libqt6svg6 qt6-qpa-plugins
  # TIFF pictures in decks
  qt6-image-formats-plugins
  libgsf-1-dev zlib1g-dev libjpeg-dev libfontconfig-dev
  # tests and benchmarks; clang and its runtimes for the fuzzers
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  # the house style's formatter (ctest -R format)
  clang-format
  # fonts the progress-bar tests ask for by name; the metric-compatible fonts
  # slide pictures are drawn with
  fonts-noto-cjk fonts-dejavu-core
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea
  # the URW faces the system's font rules give families we have no
  # metric-compatible face for (Nimbus Sans Narrow for Arial Narrow, P052 for
  # Palatino Linotype, URW Bookman, C059)
  fonts-urw-base35
  # reading our documents back in tests; catppt (catdoc) and bc for the text benchmark
  catdoc antiword wv bc
  # the cluster recipes' tests: a one-node Slurm (ctest -L slurm), GNU
  # parallel, and jq to read results files
  slurmctld slurmd slurm-client munge parallel jq
  # reading our PDF documents back (pdfinfo, pdftotext, pdffonts, pdftoppm; qpdf --check)
  poppler-utils qpdf
  # fixture and sample-deck generators; the window's assets (Pillow) and its
  # screenshot under Xvfb
  python3 python3-pil xvfb
  # the window's test on a desktop: a compositing manager and a window
  # manager, xprop and xwininfo (x11-utils) to read the window's opacity,
  # visual and shape, xdotool to click; Qt's own Chinese texts
  xcompmgr openbox x11-utils xdotool qt6-translations-l10n
)

# One query for all of them; a package installed for several architectures
# prints one line each.
installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null \
  | awk '$2 == "installed" { print $1 }' || true)
missing=()
for package in "${packages[@]}"; do
  grep -qxF -- "$package" <<<"$installed" || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages are installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
