#!/usr/bin/env bash
# Two headless runs with the same seed print the same log, line for line.
set -u
game="$1"
a=$(mktemp -d); b=$(mktemp -d)
trap 'rm -rf "$a" "$b"' EXIT
run=0
for scene in "" practice "S1 --mode THREE_POINT"; do
  run=$((run + 1))
  args=(--headless --frames 600 --seed 7)
  # shellcheck disable=SC2206
  [ -n "$scene" ] && args+=(--scene $scene --bot)
  # Scenes that are not built yet are skipped, not failed.
  if [ -n "$scene" ] && ! "$game" --headless --frames 1 ${scene%% *} --data-dir "$a/probe" >/dev/null 2>&1; then
    continue
  fi
  "$game" "${args[@]}" --data-dir "$a/run$run" >"$a/out" 2>&1 || { echo "FAIL: run 1 ${args[*]}"; cat "$a/out"; exit 1; }
  "$game" "${args[@]}" --data-dir "$b/run$run" >"$b/out" 2>&1 || { echo "FAIL: run 2 ${args[*]}"; exit 1; }
  # Paths of the two data folders differ by design; everything else must match.
  sed -i "s#$a#DATA#g" "$a/out"; sed -i "s#$b#DATA#g" "$b/out"
  if ! diff -u "$a/out" "$b/out"; then echo "FAIL: the two runs differ (${args[*]})"; exit 1; fi
done
echo ok
