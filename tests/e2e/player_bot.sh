#!/usr/bin/env bash
# The player bot plays ten minutes of game time through the screens that exist, with no stop:
# the tutorial, then the main menu and its panels, the single-player page and its games (the
# challenge ladder among them).
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/bounded.sh"
game=$(bounded "$game" "$work")
fail() { echo "FAIL: $*"; exit 1; }
"$game" --headless --bot --frames 36000 --seed 11 --data-dir "$work/saves" >"$work/out" 2>&1 \
  || { rc=$?; tail -40 "$work/out"; fail "the bot stopped with status $rc"; }
count() { grep -c "$1" "$work/out"; }
[ "$(count '^bot: screen start')" -ge 1 ] || fail "the bot never saw the start screen"
[ "$(count '^bot: screen tutorial')" -ge 1 ] || fail "the bot never entered the tutorial"
[ "$(count '^bot: screen tutorial bonus')" -ge 1 ] || fail "the bot never finished the tutorial"
[ "$(count '^bot: screen single game')" -ge 1 ] || fail "the bot never played a single-player game"
[ "$(count '^bot: screen challenge')" -ge 1 ] || fail "the bot never saw the challenge screen"
[ "$(count '^bot: screen main menu')" -ge 3 ] || fail "the bot came back to the main menu fewer than 3 times"
# Every menu panel counts, whether its row is a generic one or its own.
[ "$(grep -cE '^bot: screen (panel|shop|reward center|mission list|journey|classic venues|tournament venues|single player)$' "$work/out")" -ge 3 ] \
  || fail "the bot opened fewer than 3 panels"
shots=$(count '^bot: shot ')
goals=$(count '^bot: shot .* goal ')
[ "$shots" -ge 4 ] || fail "only $shots shots"
# A human hand: most planned flicks score, not all of them.
[ $((2 * goals)) -gt "$shots" ] && [ "$goals" -lt "$shots" ] || fail "$goals goals in $shots shots"
echo "ok: $shots shots, $goals goals"
