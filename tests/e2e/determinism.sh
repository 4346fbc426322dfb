#!/usr/bin/env bash
# Two headless runs with the same seed end on the same state (positions, ledgers, stored values:
# the replay's state hash) and print the same log, line for line, in every scene checked. A run
# that fails, crashes or ends without a state is a failure, never a skip.
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/bounded.sh"
game=$(bounded "$game" "$work")
fail() { echo "FAIL: $*"; exit 1; }
for scene in "" practice "S1 --mode THREE_POINT"; do
  args=(--headless --frames 600 --seed 7)
  # shellcheck disable=SC2206
  [ -n "$scene" ] && args+=(--scene $scene --bot)
  for run in a b; do
    name=${scene:-start}; name=${name// /_}
    dir="$work/$run$name"
    "$game" "${args[@]}" --data-dir "$dir" --record "$dir.replay" >"$dir.out" 2>&1 \
      || { cat "$dir.out"; fail "run $run of ${args[*]} exited $?"; }
    grep -qE '^end 600 [0-9a-f]{16}$' "$dir.replay" || { cat "$dir.out"; fail "run $run of ${args[*]} left no end state"; }
    # The data folders' paths differ by design; everything else must match.
    sed -i "s#$dir#DATA#g" "$dir.out"
  done
  name=${scene:-start}; name=${name// /_}
  a="$work/a$name"; b="$work/b$name"
  [ "$(tail -1 "$a.replay")" = "$(tail -1 "$b.replay")" ] \
    || fail "the two runs end on different states (${args[*]}): $(tail -1 "$a.replay") / $(tail -1 "$b.replay")"
  diff -u "$a.out" "$b.out" || fail "the two runs print different logs (${args[*]})"
done
echo ok
