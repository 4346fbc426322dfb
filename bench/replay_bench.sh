#!/usr/bin/env bash
# Whole-process benchmark of replays: records a 60-second game played by the player bot through
# the screens (logo, start screen, courts), then times its headless replay and reports the file's
# size. The goal: a replay takes at most 1 % of the game time it plays (0.6 s for 60 s).
#   bench/replay_bench.sh [build/release/hoopflick]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/release/hoopflick}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$game" --headless --bot --frames 3600 --seed 1 --data-dir "$work/saves" --record "$work/game.replay" >/dev/null 2>&1
echo "replay file: $(wc -c <"$work/game.replay") bytes, $(grep -c ' p ' "$work/game.replay") pointer lines, 3600 frames"
if command -v farm-bench >/dev/null; then
  farm-bench -n 10 -- "$game" --headless --replay "$work/game.replay"
  echo "start-up alone (the court built, one frame):"
  farm-bench -n 10 -- "$game" --headless --frames 1 --scene S1 --data-dir "$work/one"
else
  /usr/bin/time -f "replay: %e s wall, %M KB peak" "$game" --headless --replay "$work/game.replay" >/dev/null
fi
