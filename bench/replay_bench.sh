#!/usr/bin/env bash
# Whole-process benchmark of replays: records a 60-second game played by the player bot through
# the screens (logo, start screen, courts), then times its headless replay with hyperfine (ten
# runs after a warm-up) and reports the file's size and the replay's peak memory (GNU time). The
# goal: a replay takes at most 1 % of the game time it plays (0.6 s for 60 s).
#   bench/replay_bench.sh [build/release/hoopflick]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" --bench
game="${1:-$root/build/release/hoopflick}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$game" --headless --bot --frames 3600 --seed 1 --data-dir "$work/saves" --record "$work/game.replay" >/dev/null 2>&1
echo "replay file: $(wc -c <"$work/game.replay") bytes, $(grep -c ' p ' "$work/game.replay") pointer lines, 3600 frames"
hyperfine --warmup 1 --runs 10 --shell=none "$game --headless --replay $work/game.replay"
/usr/bin/time -f "replay: %e s wall, %M KB peak" -o "$work/time" "$game" --headless --replay "$work/game.replay" >/dev/null 2>&1
cat "$work/time"
echo "start-up alone (the court built, one frame):"
hyperfine --warmup 1 --runs 10 --shell=none "$game --headless --frames 1 --scene S1 --data-dir $work/one"
