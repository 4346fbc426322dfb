#!/usr/bin/env bash
# The browser's download: each file of the page as built (./web --build-only) and as a server
# sends it compressed with brotli, in bytes, and the sum.   Usage: bench/web_size.sh [DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$root/build/web}"
command -v brotli >/dev/null || { echo "brotli is missing: scripts/deps.sh --web installs it" >&2; exit 1; }
raw_total=0 br_total=0
printf '%-16s %12s %12s\n' file bytes brotli
for f in index.html hoopflick.js hoopflick.wasm hoopflick.data; do
  [ -f "$dir/$f" ] || { echo "$dir/$f is missing: run ./web --build-only" >&2; exit 1; }
  raw=$(stat -c %s "$dir/$f")
  br=$(brotli -c -q 11 "$dir/$f" | wc -c)
  raw_total=$((raw_total + raw)); br_total=$((br_total + br))
  printf '%-16s %12d %12d\n' "$f" "$raw" "$br"
done
printf '%-16s %12d %12d\n' total "$raw_total" "$br_total"
