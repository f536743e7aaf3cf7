#!/usr/bin/env bash
# Installs what is needed, builds the release preset and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target gloamward
exec ./build/release/gloamward "$@"
