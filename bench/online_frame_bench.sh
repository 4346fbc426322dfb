#!/usr/bin/env bash
# Whole-process benchmark: does the net host cost the frame anything? A time-attack game at the
# first venue (tests/e2e/online/time_attack.txt: three throws, the clock run out, the result) on
# SDL's offscreen driver at 540x960, RUNS times each (default 5), interleaved: with the null host,
# and with the net host against a real server on SQLite (the run recorded in memory, the game
# queued, signed and sent by the host's worker while the result shows). Prints each run's
# frame-times line and the median of p50, p99 and the late maximum, with and without.
#   bench/online_frame_bench.sh [build/release/hoopflick] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$(realpath "${1:-$root/build/release/hoopflick}")"
server="$(dirname "$game")/hoopflick-server"
runs="${2:-5}"
work=$(mktemp -d)
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$server" --listen "127.0.0.1:$port" --db "$work/server.db" --workers 2 --quiet >"$work/server.log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null; wait $server_pid 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache"
# Three seconds more on the result, so the net host's send and its verdict fall in the run.
script="$work/game.txt"
{ cat "$root/tests/e2e/online/time_attack.txt"; echo "wait 3"; } >"$script"
for i in $(seq "$runs"); do
  for host in null net; do
    rm -rf "$work/saves"
    args=(--scene S1 --mode TIME_ATTACK --script "$script" --size 540x960 --data-dir "$work/saves")
    [ "$host" = net ] && args+=(--host net --server "http://127.0.0.1:$port")
    HOOPFLICK_FRAME_TIMES=1 "$game" "${args[@]}" >"$work/out" 2>&1 || { tail -5 "$work/out" >&2; exit 1; }
    [ "$host" = net ] && ! grep -q 'net: game sent' "$work/out" && echo "run $i: the game was not sent during the run" >&2
    echo "$(grep -h '^frame-times' "$work/out" | tail -n 1)" >>"$work/rows-$host"
  done
done
stat() { awk -v key="$2" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }' "$work/rows-$1" | sort -g |
  awk '{ v[NR] = $1 } END { printf "%.2f (%.2f-%.2f)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
for host in null net; do sed "s/^/$host /" "$work/rows-$host"; done
echo
printf "| %-5s | %-20s | %-20s | %-20s | %-20s |\n" host "p50 ms" "p99 ms" "max after 1 s, ms" "work p99 ms"
for host in null net; do
  printf "| %-5s | %-20s | %-20s | %-20s | %-20s |\n" "$host" "$(stat $host p50-ms)" "$(stat $host p99-ms)" \
    "$(stat $host late-max-ms)" "$(stat $host work-p99-ms)"
done
