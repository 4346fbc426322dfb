#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the server's tests and benchmark: initdb and pg_ctl in a
# temporary folder, on a free port, as an unprivileged user (PostgreSQL refuses to run as root;
# as root this makes and uses the user "hoopflick-pg").
#   scripts/pg_cluster.sh start DIR    prints the cluster's URL (postgresql://...) on stdout
#   scripts/pg_cluster.sh stop DIR     stops it and removes DIR
set -euo pipefail
cmd="${1:-}"; dir="${2:-}"
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "no PostgreSQL server: scripts/deps.sh --postgres installs it" >&2; exit 1; }
user=$(id -un)
as() { "$@"; }
if [ "$(id -u)" -eq 0 ]; then
  user=hoopflick-pg
  id -u "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  as() { runuser -u "$user" -- "$@"; }
fi

case "$cmd" in
  start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown "$user" "$dir"
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    as "$bin/initdb" -D "$dir/data" -U "$user" --auth=trust -E UTF8 >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; exit 1; }
    as "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start >/dev/null \
      || { cat "$dir/server.log" >&2; exit 1; }
    as "$bin/createdb" -h 127.0.0.1 -p "$port" -U "$user" hoopflick
    echo "postgresql://$user@127.0.0.1:$port/hoopflick"
    ;;
  stop)
    [ -d "$dir/data" ] && as "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
