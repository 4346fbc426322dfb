#!/usr/bin/env bash
# The server's load benchmark on both backends at 10 k, 100 k and 1 M stored scores: records a
# genuine one-minute game (the server tests' time-attack script), starts a throwaway PostgreSQL
# cluster, and for each backend and size runs server_load twice with the server (and PostgreSQL)
# on CPUs 0-3 and the clients on 4-7: board reads alone (the verifiers on machines of their own,
# as DESIGN.md's scale plan has them), then the mix with 2 % submissions verified by 2 workers
# on the same 4 CPUs.
#   bench/server_load/run.sh [SECONDS] [RATE] [CLIENTS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-10}"; rate="${2:-1000}"; clients="${3:-32}"
"$root/scripts/deps.sh" --server --postgres --bench
"$root/scripts/build.sh" "$root/build/release" Release server_load hoopflick >/dev/null
bin="$root/build/release/bench/server_load/server_load"; game="$root/build/release/hoopflick"
work=$(mktemp -d); chmod 755 "$work"
trap '"$root/scripts/pg_cluster.sh" stop "$work/pg"; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$game" --headless --scene S1 --mode TIME_ATTACK --script "$root/tests/server/time_attack.txt" \
  --data-dir "$work/saves" --record "$work/game.replay" 2>"$work/game.log"
score=$(sed -n 's/.*game over TIME_ATTACK score \([0-9]*\).*/\1/p' "$work/game.log")
echo "the game: $(tail -1 "$work/game.replay" | cut -d' ' -f2) frames, score $score"
# One verification child as the verifier runs it, measured by GNU time: its own peak memory (a
# forked child's ru_maxrss also counts the server's pages it shared until exec).
/usr/bin/time -f "one verification: %e s wall, %U+%S s CPU, %M KB peak resident" \
  "$game" --headless --replay "$work/game.replay" --verify 2>&1 >/dev/null | tail -1
url=$(taskset -c 0-3 "$root/scripts/pg_cluster.sh" start "$work/pg")
run() {
  "$bin" --db "$1" --scores "$2" --clients "$clients" --rate "$rate" --seconds "$seconds" --replay "$work/game.replay" \
    --score "$score" --game "$game" --server-cpus 0-3 --client-cpus 4-7 "${@:3}" | sed 's/^/  /'
}
for n in 10000 100000 1000000; do
  for mix in reads mixed; do
    args=(--workers 0 --submit-share 0); [ "$mix" = reads ] || args=(--workers 2 --submit-share 2)
    echo "== sqlite, $n scores, $mix"
    rm -f "$work/load.db"*
    run "$work/load.db" "$n" "${args[@]}"
    echo "== postgresql, $n scores, $mix"
    db="load_${n}_$mix"
    psql "$url" -qc "CREATE DATABASE $db" >/dev/null
    run "${url%/*}/$db" "$n" "${args[@]}"
  done
done
