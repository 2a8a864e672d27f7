#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the accounting program on its
# embedded default: DBF tables in a local firm folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KL_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
firm=${KL_FIRM_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/wertola/firma}
program="$build/bin/wertola"
if [ -x "$program" ]; then
  mkdir -p "$firm"
  exec "$program" -f "$firm" "$@"
fi
echo "wertola, the accounting program, will start here on the firm folder $firm (DBF tables);"
echo "it is not built yet: the build holds the runtime and the function library so far."
