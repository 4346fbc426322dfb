#!/usr/bin/env bash
# The server's load benchmark on both backends at 10 k, 100 k and 1 M stored scores: records a
# genuine one-minute game (the server tests' time-attack script), starts a throwaway PostgreSQL
# cluster, and runs server_load on 4 cores (taskset) for each backend and size.
#   bench/server_load/run.sh [SECONDS] [RATE] [CLIENTS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-10}"; rate="${2:-1000}"; clients="${3:-32}"
"$root/scripts/deps.sh" --server --postgres
"$root/scripts/build.sh" "$root/build/release" Release server_load hoopflick >/dev/null
bin="$root/build/release/bench/server_load/server_load"; game="$root/build/release/hoopflick"
work=$(mktemp -d); chmod 755 "$work"
trap '"$root/scripts/pg_cluster.sh" stop "$work/pg"; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$game" --headless --scene S1 --mode TIME_ATTACK --script "$root/tests/server/time_attack.txt" \
  --data-dir "$work/saves" --record "$work/game.replay" 2>"$work/game.log"
score=$(sed -n 's/.*game over TIME_ATTACK score \([0-9]*\).*/\1/p' "$work/game.log")
echo "the game: $(tail -1 "$work/game.replay" | cut -d' ' -f2) frames, score $score"
url=$("$root/scripts/pg_cluster.sh" start "$work/pg")
cores="0-3"
for n in 10000 100000 1000000; do
  echo "== sqlite, $n scores"
  rm -f "$work/load.db"*
  taskset -c "$cores" "$bin" --db "$work/load.db" --scores "$n" --clients "$clients" --rate "$rate" --seconds "$seconds" \
    --replay "$work/game.replay" --score "$score" --game "$game"
  echo "== postgresql, $n scores"
  db="load$n"
  psql "$url" -qc "CREATE DATABASE $db" >/dev/null
  taskset -c "$cores" "$bin" --db "${url%/*}/$db" --scores "$n" --clients "$clients" --rate "$rate" --seconds "$seconds" \
    --replay "$work/game.replay" --score "$score" --game "$game"
done
