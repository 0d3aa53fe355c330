#!/usr/bin/env bash
# Installs what is missing, builds and starts BIVORA. Extra arguments go to the application
# (for example --server-url http://192.168.1.10/bivora --hotel-id 1 --hotel-nom "Hôtel du Lac").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/src/bivora "$@"
