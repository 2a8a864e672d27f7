#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each.
#   fuzz/run.sh short       a few thousand runs each from the corpus (CI)
#   fuzz/run.sh SECONDS     each target for that many seconds, in parallel
#   fuzz/run.sh MODE T...   only the targets named (serializer dbf dbt fpt ntx cdx expression xml json pit edxml upo ksef fa2)
# New inputs that add coverage stay in build-fuzz/corpus/<target>; a crash
# leaves its input as build-fuzz/crash-<target>-*: fix the reader and copy the
# input into fuzz/corpus/<target>/ so that it stays found.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${KL_FUZZ_BUILD_DIR:-$root/build-fuzz}
mode=${1:-short}
shared=$root/../shared/fixtures/dbf

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (scripts/setup.sh installs it)"
  exit 1
fi
CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The build's own output only when it fails, so a failure says why.
if ! ninja -C "$build" -j "$(nproc)" >"$build/build.log" 2>&1; then
  grep -E "error|FAILED" "$build/build.log" | head -40
  echo "fuzz: the targets do not build (whole log: $build/build.log)"
  exit 1
fi

all=(serializer dbf dbt fpt ntx cdx expression xml json pit edxml upo ksef fa2)
targets=("${all[@]}")
[ $# -gt 1 ] && targets=("${@:2}")
# Reference cycles of shared values are a known limit of the value model, not
# a reader's fault: leaks are not what these runs look for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Each target's corpus: the kept inputs of the repo, the fixtures written by
# another xBase engine, and the seeds made from the real formats.
"$build/make_seeds" "$build/seeds"
"$build/make_pit_seeds" "$build/seeds" 2>/dev/null
for t in "${all[@]}"; do
  mkdir -p "$build/corpus/$t"
  [ -d "$here/corpus/$t" ] && cp -n "$here/corpus/$t"/* "$build/corpus/$t/" 2>/dev/null || true
  [ -d "$build/seeds/$t" ] && cp -n "$build/seeds/$t"/* "$build/corpus/$t/" 2>/dev/null || true
done
# The published example invoice and the invoices the e-invoice tests send.
cp -n "$root"/../shared/protocols/ksef/examples/FA_2_*.xml "$build/corpus/ksef/" 2>/dev/null || true
cp -n "$root"/../shared/protocols/ksef/examples/FA_2_*.xml "$build/corpus/fa2/" 2>/dev/null || true
# The gateway's example receipt the tests keep.
cp -n "$root"/annual/edeclaration/register/tests/dane/*.xml "$build/corpus/upo/" 2>/dev/null || true
# The rate services' answers that the tests answer with, each behind a path
# line as the document target reads them.
for f in "$root"/basics/rates/tests/fixtures/*/*.xml; do
  [ -f "$f" ] && { echo "Kurs"; cat "$f"; } >"$build/corpus/xml/seed-$(basename "$f")"
done
for f in "$root"/basics/rates/tests/fixtures/*/*.json; do
  [ -f "$f" ] && { echo "rates"; cat "$f"; } >"$build/corpus/json/seed-$(basename "$f")"
done
if [ -d "$shared" ]; then
  cp -n "$shared"/*.dbf "$build/corpus/dbf/" 2>/dev/null || true
  cp -n "$shared"/*.dbt "$build/corpus/dbt/" 2>/dev/null || true
  cp -n "$shared"/*.fpt "$build/corpus/fpt/" 2>/dev/null || true
  cp -n "$shared"/*.ntx "$build/corpus/ntx/" 2>/dev/null || true
  cp -n "$shared"/*.cdx "$build/corpus/cdx/" 2>/dev/null || true
fi

cd "$build"
failed=0
if [ "$mode" = short ]; then
  for t in "${targets[@]}"; do
    if "$build/fuzz_$t" -runs=3000 -max_len=65536 -seed=1 -artifact_prefix="$build/crash-$t-" \
         "$build/corpus/$t" >"$build/fuzz_$t.log" 2>&1; then
      echo "fuzz $t: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$build/fuzz_$t.log" | tail -1)"
    else
      echo "fuzz $t: FAILED (see $build/fuzz_$t.log)"; tail -30 "$build/fuzz_$t.log"; failed=1
    fi
  done
else
  pids=()
  for t in "${targets[@]}"; do
    "$build/fuzz_$t" -max_total_time="$mode" -max_len=65536 -artifact_prefix="$build/crash-$t-" \
      "$build/corpus/$t" >"$build/fuzz_$t.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
      echo "fuzz $t: $(grep -E '^#[0-9]+.*(DONE|pulse)' "$build/fuzz_$t.log" | tail -1)"
    else
      echo "fuzz $t: FAILED (see $build/fuzz_$t.log)"; failed=1
    fi
  done
fi
exit $failed
