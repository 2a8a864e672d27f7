#!/usr/bin/env bash
# Sets up a fresh machine, builds the accounting program and starts it on
# its embedded default: the firm's DBF tables in a local folder. The program
# folder (its working folders, the firm root "Dane" and the core settings)
# is $WERTOLA_KATALOG, by default a folder under the user's data folder;
# the executable stays in the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KL_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j "$(nproc)" wertola
data=${XDG_DATA_HOME:-$HOME/.local/share}
export WERTOLA_KATALOG=${WERTOLA_KATALOG:-$data/wertola/program}
mkdir -p "$WERTOLA_KATALOG"
exec "$build/bin/wertola" "$@"
