#!/usr/bin/env bash
# Whole-process benchmark of a replay's start: saves of N values (default 200,000) recorded in a
# one-second run, then the replay timed, which writes every value into fresh saves before its
# first frame. The goal: the values written in one go, the replay's start within a second.
#   bench/replay_store_bench.sh [build/release/hoopflick] [N]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/release/hoopflick}"
n="${2:-200000}"
work=$(mktemp -d "${HF_BENCH_DIR:-/tmp}/hf-replay-store-XXXXXX")
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Saves in the store's own table, then a run from them is recorded.
mkdir -p "$work/saves"
{
  echo "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
  echo "BEGIN;"
  seq 1 "$n" | awk '{printf "INSERT INTO settings VALUES(%c%s%06d%c, %d);\n", 39, "Bench_", $1, 39, $1}'
  echo "COMMIT;"
} | sqlite3 "$work/saves/settings.db"
"$game" --headless --frames 60 --data-dir "$work/saves" --record "$work/run.replay" >/dev/null 2>&1
echo "replay file: $(wc -c <"$work/run.replay") bytes, $(grep -c '^store ' "$work/run.replay") stored values, 60 frames"
if command -v hyperfine >/dev/null; then
  hyperfine -r 3 "$game --headless --replay $work/run.replay"
else
  /usr/bin/time -f "replay: %e s wall, %M KB peak" "$game" --headless --replay "$work/run.replay" >/dev/null
fi
