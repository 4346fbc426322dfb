#!/usr/bin/env bash
# The player bot plays ten minutes of game time through the screens that exist, with no stop.
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
"$game" --headless --bot --frames 36000 --seed 11 --data-dir "$work/saves" >"$work/out" 2>&1 \
  || { tail -40 "$work/out"; fail "the bot stopped with status $?"; }
count() { grep -c "$1" "$work/out"; }
[ "$(count '^bot: screen start')" -ge 3 ] || fail "the bot went home fewer than 3 times"
[ "$(count '^bot: screen court')" -ge 3 ] || fail "the bot entered a court fewer than 3 times"
shots=$(count '^bot: shot ')
goals=$(count '^bot: shot .* goal ')
[ "$shots" -ge 60 ] || fail "only $shots shots in ten minutes"
# A human hand: most planned flicks score, not all of them.
[ "$goals" -gt $((shots / 4)) ] && [ "$goals" -lt "$shots" ] || fail "$goals goals in $shots shots"
echo "ok: $shots shots, $goals goals"
