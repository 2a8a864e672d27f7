#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the accounting program on its
# embedded default: DBF tables in a local firm folder. Until the accounting
# program is built, the 2024 settlement program starts in its place.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KL_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
data=${XDG_DATA_HOME:-$HOME/.local/share}
firm=${KL_FIRM_DIR:-$data/wertola/firma}
program="$build/bin/wertola"
if [ -x "$program" ]; then
  mkdir -p "$firm"
  exec "$program" -f "$firm" "$@"
fi
# The settlement program works in its program folder (its working folders
# are made there); the executable stays in the build.
folder=${KL_KALMIR_DIR:-$data/kalmir2024}
mkdir -p "$folder"
cd "$folder"
exec "$build/bin/Kalmir2024" "$@"
