#!/usr/bin/env bash
# Starts a private PostgreSQL server for the tests: a fresh cluster in a
# temporary folder, listening only on a Unix socket in that folder. Writes the
# folder's path to $1 so that tests find it. Exits 77 (skipped) when the server
# binaries are not installed.
set -euo pipefail
info=$1
rm -f "$info"
bindir=""
for d in /usr/lib/postgresql/*/bin; do
  [ -x "$d/initdb" ] && bindir=$d
done
if [ -z "$bindir" ]; then
  echo "PostgreSQL server binaries not installed: SQL tests are skipped"
  exit 77
fi
dir=$(mktemp -d /tmp/kl-pg.XXXXXX)
chmod 755 "$dir"
as=()
if [ "$(id -u)" -eq 0 ]; then
  # initdb refuses to run as root
  chown postgres:postgres "$dir"
  as=(runuser -u postgres --)
fi
"${as[@]}" "$bindir/initdb" -D "$dir/data" -A trust -U kl -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
"${as[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c max_connections=50" start >/dev/null
"${as[@]}" "$bindir/createdb" -h "$dir" -U kl kltest
echo "$dir" >"$info"
echo "PostgreSQL test server on socket folder $dir"
