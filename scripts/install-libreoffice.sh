#!/usr/bin/env bash
# Installs the headless LibreOffice Writer that the optional `libreoffice`
# test label uses to read our saved documents back. Kept apart from
# install-deps.sh because it is large and only that check needs it.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends libreoffice-writer
