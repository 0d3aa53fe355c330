#!/usr/bin/env bash
# Installs the Debian 12 packages the client is built with; does nothing when they are all present.
set -euo pipefail
packages=(cmake ninja-build g++ ccache qt6-base-dev qt6-pdf-dev qt6-connectivity-dev
          qt6-httpserver-dev qcoro-qt6-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
          libqt6svg6 fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
