#!/usr/bin/env bash
# Whole-process benchmark of the start: exec to the first frame with a window, exec to the first
# court frame with a window (and that frame against an ordinary one), both straight into the
# court (--scene S1) and the player's way (the menu, the loading screen, the court: the script
# bench/court_start.txt), and a 60-second headless match (the practice court shooting by itself)
# with its start-up, each cold (an empty disk cache) and warm (the cache a first run left), with
# CPU time and peak memory; then the
# floor under the first frame (bench/gl_floor.cpp: a window, a context, one cleared frame, and
# the same drawn the renderer's way) and how long a court takes to build headless. Goals: the
# headless match in at most 600 ms warm and 1.2 s cold; the first frame with a window in at most
# 150 ms warm; the first court frame within 3x an ordinary frame; a court built headless in at
# most 30 ms warm. Reports the median of RUNS runs (default 5) as tables.
#   bench/start_bench.sh [build/release/hoopflick] [RUNS]
# "With a window" is SDL's offscreen driver here: on a machine without a GPU, Mesa's software
# rasteriser compiles every shader variant with LLVM at its first draw, which dwarfs the rest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$(realpath "${1:-$root/build/release/hoopflick}")"
floor="$(dirname "$game")/bench/gl_floor"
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
  # The last line: a run that fails gets a line about its exit status first.
  read -r _ user sys peak < <(tail -n 1 "$work/time")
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
    if [ -n "${SAVES:-}" ]; then cp -r "$SAVES" "$work/saves"; fi
    run "$@" --data-dir "$work/saves" >>"$work/rows"
    # The frame of interest: the first frame of the run, or the last court's (S1 to S5).
    awk -v want="$label" '
      /^start-times first-frame/ && want ~ /first frame/ { print $4, $6, "-", "-"; exit }
      /^start-times scene S[1-5] / && want ~ /court/ { row = $5 " " $7 " " $9 " " $11 }
      END { if (row != "") print row }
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
# A returning player's saves (the tutorial done), for the way through the menu.
"$game" --headless --script "$root/bench/tutorial_done.txt" --data-dir "$work/returning" >/dev/null 2>&1 ||
  echo "(bench/tutorial_done.txt failed: the menu row starts in the tutorial)"
rm -rf "$XDG_CACHE_HOME"
for mode in cold warm; do
  [ "$mode" = warm ] && { rm -rf "$XDG_CACHE_HOME"; "$game" --scene S1 --frames 2 --data-dir "$work/prime" >/dev/null 2>&1 || true; }
  measure "exec to first frame (window)" "$mode" --frames 1
  measure "exec to first court frame (window)" "$mode" --scene S1 --frames 60
  SAVES="$work/returning" measure "menu, loading, court (window)" "$mode" --script "$root/bench/court_start.txt"
  measure "60 s headless match, start included" "$mode" --headless --scene practice --bot --frames 3600
done
echo
echo "at: exec to the end of that frame; frame: its own main-thread time; ordinary: the median"
echo "of the court's later frames; wall, cpu and peak: the whole process, start to exit."

# The floor: what a window, a context and one frame cost here before the game does anything.
if [ -x "$floor" ]; then
  echo
  echo "| floor: exec to first frame (window) | at (ms) | cpu (ms) |"
  echo "| --- | --- | --- |"
  for how in "" --framebuffer; do
    : >"$work/extra"
    for _ in $(seq "$runs"); do
      start=$(date +%s%N)
      HOOPFLICK_START_TIMES=$start "$floor" $how 2>&1 | awk '/^start-times first-frame/ { print $4, $6 }' >>"$work/extra" || true
    done
    printf "| %-35s | %7s | %8s |\n" "${how:-cleared frame}" "$(cut -d' ' -f1 "$work/extra" | median)" "$(cut -d' ' -f2 "$work/extra" | median)"
  done
fi

# A court built headless, warm: its builder, then its components waking, with saves made anew
# each run (a first launch: the settings file is created while the court wakes) and with a
# returning player's saves.
echo
echo "| court built headless, warm | make (ms) | wake, first launch (ms) | wake, returning (ms) | total, returning (ms) |"
echo "| --- | --- | --- | --- | --- |"
for scene in S1 S2 S3 S4 S5; do
  : >"$work/extra"
  : >"$work/kept"
  for _ in $(seq "$runs"); do
    for saves in fresh kept; do
      rm -rf "$work/saves"
      [ "$saves" = kept ] && cp -r "$work/returning" "$work/saves"
      HOOPFLICK_START_TIMES=$(date +%s%N) "$game" --headless --scene "$scene" --frames 1 --data-dir "$work/saves" 2>&1 |
        awk -v s="$scene" '$1 == "start-times" && $2 == "build" && $3 == s { print $5, $7, $5 + $7 }' \
          >>"$work/$([ "$saves" = kept ] && echo kept || echo extra)" || true
    done
  done
  printf "| %-26s | %9s | %23s | %20s | %21s |\n" "$scene" "$(cut -d' ' -f1 "$work/kept" | median)" \
    "$(cut -d' ' -f2 "$work/extra" | median)" "$(cut -d' ' -f2 "$work/kept" | median)" "$(cut -d' ' -f3 "$work/kept" | median)"
done
