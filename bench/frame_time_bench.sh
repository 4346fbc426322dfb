#!/usr/bin/env bash
# Whole-process benchmark of the main thread's frame time and the peak memory of a minute of play:
# the practice court (--scene practice) shooting every 2.5 s (bench/frame_minute.txt, fixed 1/60 s
# steps) with a window of 540x960 and of 1080x1920 on SDL's offscreen driver, RUNS runs of each
# (default 5), interleaved. Prints, per size, the median with min-max of: the frame's p50, p99 and
# max after the first second, whole and without the present's wait for the GL driver (the frame's
# own work), the wait's share of the time (on a machine without a GPU, the software rasteriser's
# drawing), the rasteriser threads' CPU time, and the peak RSS (/usr/bin/time). Then one more run
# at 540x960 counting the GL calls a court frame takes. Goals: p99 at most 3 ms and max at most
# 8 ms after the first second at 1080x1920; peak RSS at most 130 MiB at 540x960 and 170 MiB at
# 1080x1920. A second table gives the frame's CPU side alone: its time outside every GL call
# and outside the present (the trampolines that time the calls add about two clock reads a
# call), which a software rasteriser cannot hide behind. FRAMES (default: the whole minute,
# 3750 frames) cuts every run shorter.
#   bench/frame_time_bench.sh [build/release/hoopflick] [RUNS] [FRAMES]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$(realpath "${1:-$root/build/release/hoopflick}")"
runs="${2:-5}"
frames=()
if [ -n "${3:-}" ]; then frames=(--frames "$3"); fi
script="$root/bench/frame_minute.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export XDG_CACHE_HOME="$work/cache"
sizes=(540x960 1080x1920)

# A first run fills the disk cache, so every measured run starts the way a returning player's does.
"$game" --scene practice --frames 30 --size 540x960 --data-dir "$work/warm" >/dev/null 2>&1 || true

for i in $(seq "$runs"); do
  for size in "${sizes[@]}"; do
    rm -rf "$work/saves"
    HOOPFLICK_FRAME_TIMES=1 /usr/bin/time -f "peak-kib %M" -o "$work/time" \
      "$game" --scene practice --script "$script" --size "$size" --data-dir "$work/saves" "${frames[@]}" >"$work/out" 2>&1 || true
    line=$(grep -h '^frame-times' "$work/out" | tail -n 1)
    if [ -z "$line" ]; then
      echo "run $i at $size printed no frame times:" >&2
      tail -n 5 "$work/out" >&2
      exit 1
    fi
    echo "$line $(tail -n 1 "$work/time")" >>"$work/rows-$size"
  done
done

# The median and range of one named field over a size's runs.
stat() {
  awk -v key="$2" -v scale="${3:-1}" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) / scale }' "$work/rows-$1" |
    sort -g | awk '{ v[NR] = $1 } END { printf "%.2f (%.2f-%.2f)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

echo "Every run's line:"
for size in "${sizes[@]}"; do sed "s/^/$size /" "$work/rows-$size"; done
echo
echo "Main-thread frame over a minute on the practice court, median (min-max) of $runs runs each:"
row() { printf "| %-9s | %-22s | %-22s | %-22s | %-22s | %-22s | %-22s | %-18s | %-20s | %-22s |\n" "$@"; }
row size "p50 ms" "p99 ms" "max after 1 s, ms" "work p50 ms" "work p99 ms" "work max after 1 s" "wait share %" \
  "rasteriser CPU s" "peak RSS MiB"
for size in "${sizes[@]}"; do
  row "$size" "$(stat "$size" p50-ms)" "$(stat "$size" p99-ms)" "$(stat "$size" late-max-ms)" \
    "$(stat "$size" work-p50-ms)" "$(stat "$size" work-p99-ms)" "$(stat "$size" work-late-max-ms)" \
    "$(stat "$size" wait-share-pct)" "$(stat "$size" raster-cpu-ms 1000)" "$(stat "$size" peak-kib 1024)"
done
echo
echo "The frame's CPU side alone (outside every GL call and the present: the game's and the renderer's"
echo "own code, what a GPU would leave of the frame), median (min-max) of $runs runs each:"
crow() { printf "| %-9s | %-22s | %-22s | %-22s | %-22s |\n" "$@"; }
crow size "cpu p50 ms" "cpu p99 ms" "cpu max after 1 s, ms" "in GL calls %"
for size in "${sizes[@]}"; do
  crow "$size" "$(stat "$size" cpu-p50-ms)" "$(stat "$size" cpu-p99-ms)" "$(stat "$size" cpu-late-max-ms)" \
    "$(stat "$size" driver-share-pct)"
done

rm -rf "$work/saves"
HOOPFLICK_GL_CALLS=1 "$game" --scene practice --script "$script" --size 540x960 --data-dir "$work/saves" "${frames[@]}" \
  >"$work/out" 2>&1 || true
echo
echo "GL calls a court frame (540x960, the run's last 300 frames):"
grep -h '^GL calls' "$work/out" | tail -n 1 || echo "(no GL-calls line)"
