#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the 2024 settlement program.
# It works in its program folder (its working folders are made there); the
# executable stays in the build. The accounting program starts with
# scripts/run-wertola.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KL_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
data=${XDG_DATA_HOME:-$HOME/.local/share}
folder=${KL_KALMIR_DIR:-$data/kalmir2024}
mkdir -p "$folder"
cd "$folder"
exec "$build/bin/Kalmir2024" "$@"
