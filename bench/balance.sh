#!/usr/bin/env bash
# The balance check: the quick, seeded form of bench_progress (three players of each skill through
# three simulated days of the real game on the shipped tables, and three placed at page 4 of the
# journey for its first tries) against the balance targets of DESIGN.md. Exits 1 naming each row
# outside its band, so a change to the feel or to data/*.json that breaks the balance is seen. A
# benchmark with fixed seeds, not a timed test: the same build and tables give the same figures.
# About three minutes of CPU, about one on three cores.
#   bench/balance.sh [build/release]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
bench="$build/bench/bench_progress"
if [ ! -x "$bench" ]; then
  "$root/scripts/build.sh" "$build" Release bench_progress
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The three skills play side by side, each in a process of its own: every player is seeded from
# its skill and number, so the figures are those of one run over all three.
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
pids=()
for skill in novice median expert; do
  "$bench" --quick --check --skill "$skill" >"$out/$skill.txt" 2>&1 &
  pids+=($!)
done
status=0
for i in 0 1 2; do
  wait "${pids[$i]}" || status=$?
done
for skill in novice median expert; do cat "$out/$skill.txt"; done
if [ "$status" -eq 0 ]; then
  echo "balance: every row inside its band"
else
  echo "balance: the shipped tables leave their bands (rows above)" >&2
  exit "$status"
fi
