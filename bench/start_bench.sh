#!/usr/bin/env bash
# Whole-process benchmark of the start: exec to the first frame with a window, exec to the first
# court frame with a window (and that frame against an ordinary one), and a 60-second headless
# match with its start-up, each cold (an empty disk cache) and warm (the cache a first run left),
# with CPU time and peak memory. Goals: the headless match in at most 600 ms warm and 1.2 s cold;
# the first frame with a window in at most 150 ms warm; the first court frame within 3x an
# ordinary frame. Reports the median of RUNS runs (default 5) as a table.
#   bench/start_bench.sh [build/release/hoopflick] [RUNS]
# "With a window" is SDL's offscreen driver here: on a machine without a GPU, Mesa's software
# rasteriser compiles every shader variant with LLVM at its first draw, which dwarfs the rest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$(realpath "${1:-$root/build/release/hoopflick}")"
runs="${2:-5}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export XDG_CACHE_HOME="$work/cache"

# One run: prints "wall_ms cpu_ms peak_kib" of the whole process and keeps its start-times lines.
run() {
  local out="$work/out"
  local start
  start=$(date +%s%N)
  HOOPFLICK_START_TIMES=$start /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$game" "$@" >"$out" 2>&1 || true
  local end
  end=$(date +%s%N)
  read -r _ user sys peak <"$work/time"
  echo "$(( (end - start) / 1000000 )) $(echo "($user + $sys) * 1000" | bc | cut -d. -f1) $peak"
  grep '^start-times' "$out" >"$work/last-times" || true
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR ? a[int((NR + 1) / 2)] : "-")}'; }

# $1 label, $2 cold|warm, rest: the command. Prints one table row.
measure() {
  local label="$1" mode="$2"
  shift 2
  : >"$work/rows"
  : >"$work/extra"
  for _ in $(seq "$runs"); do
    if [ "$mode" = cold ]; then rm -rf "$XDG_CACHE_HOME"; fi
    rm -rf "$work/saves"
    run "$@" --data-dir "$work/saves" >>"$work/rows"
    # The frame of interest: the first frame of the run, or the court's (S1).
    awk -v want="$label" '
      /^start-times first-frame/ && want ~ /first frame/ { print $4, $6, "-", "-"; exit }
      /^start-times scene S1/ && want ~ /court/ { print $5, $7, $9, $11; exit }
    ' "$work/last-times" >>"$work/extra"
  done
  local wall cpu peak at atcpu first ordinary
  wall=$(cut -d' ' -f1 "$work/rows" | median)
  cpu=$(cut -d' ' -f2 "$work/rows" | median)
  peak=$(( $(cut -d' ' -f3 "$work/rows" | median) / 1024 ))
  at=$(cut -d' ' -f1 "$work/extra" | median)
  atcpu=$(cut -d' ' -f2 "$work/extra" | median)
  first=$(cut -d' ' -f3 "$work/extra" | median)
  ordinary=$(cut -d' ' -f4 "$work/extra" | median)
  printf "| %-34s | %-4s | %9s | %8s | %9s | %10s | %11s | %14s | %8s |\n" \
    "$label" "$mode" "${at:--}" "${atcpu:--}" "$wall" "$cpu" "${first:--}" "${ordinary:--}" "$peak"
}

echo "$("$game" --version 2>/dev/null | head -1), $(nproc) cores, median of $runs runs"
echo
printf "| %-34s | %-4s | %9s | %8s | %9s | %10s | %11s | %14s | %8s |\n" \
  "what" "disk cache" "at (ms)" "cpu (ms)" "wall (ms)" "cpu (ms)" "frame (ms)" "ordinary (ms)" "peak MiB"
echo "| --- | --- | --- | --- | --- | --- | --- | --- | --- |"
for mode in cold warm; do
  [ "$mode" = warm ] && { rm -rf "$XDG_CACHE_HOME"; "$game" --scene S1 --frames 2 --data-dir "$work/prime" >/dev/null 2>&1 || true; }
  measure "exec to first frame (window)" "$mode" --frames 1
  measure "exec to first court frame (window)" "$mode" --scene S1 --frames 60
  measure "60 s headless match, start included" "$mode" --headless --scene S1 --bot --frames 3600
done
echo
echo "at: exec to the end of that frame; frame: its own main-thread time; ordinary: the median"
echo "of the court's later frames; wall, cpu and peak: the whole process, start to exit."
