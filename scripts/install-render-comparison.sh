#!/usr/bin/env bash
# Installs what the optional `render-comparison` test label and the picture
# benchmark need to set our slide pictures beside LibreOffice's: Impress to
# draw the reference pictures, pdftoppm to rasterise them, and Python's PIL
# and scikit-image for the similarity measure. Kept apart from
# install-deps.sh because none of it is needed to build or run Calvenne.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends libreoffice-impress poppler-utils \
  python3-pil python3-skimage
