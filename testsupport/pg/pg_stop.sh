#!/usr/bin/env bash
# Stops the private test server started by pg_start.sh and removes its folder.
set -uo pipefail
info=$1
[ -f "$info" ] || exit 0
dir=$(cat "$info")
bindir=""
for d in /usr/lib/postgresql/*/bin; do
  [ -x "$d/pg_ctl" ] && bindir=$d
done
as=()
[ "$(id -u)" -eq 0 ] && as=(runuser -u postgres --)
[ -n "$bindir" ] && "${as[@]}" "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1
case "$dir" in /tmp/kl-pg.*) rm -rf "$dir" ;; esac
rm -f "$info"
