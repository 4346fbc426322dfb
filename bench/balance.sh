#!/usr/bin/env bash
# The balance check: the quick, seeded form of bench_progress (three players of each skill through
# three simulated days of the real game on the shipped tables) against the balance targets of
# DESIGN.md. Exits 1 naming each row outside its band, so a change to the feel or to data/*.json
# that breaks the balance is seen. A benchmark with fixed seeds, not a timed test: the same build
# and tables give the same figures. About two minutes on one core.
#   bench/balance.sh [build/release]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
bench="$build/bench/bench_progress"
if [ ! -x "$bench" ]; then
  "$root/scripts/build.sh" "$build" Release bench_progress
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
if "$bench" --quick --check; then
  echo "balance: every row inside its band"
else
  status=$?
  echo "balance: the shipped tables leave their bands (rows above)" >&2
  exit "$status"
fi
