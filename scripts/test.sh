#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs all tests with ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KL_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
# The file readers' fuzz targets, briefly, from their corpus: a crash found
# once stays found.
"$root/fuzz/run.sh" short
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
