#!/usr/bin/env bash
# The flags a player or a script relies on: --help lists them, a bad flag exits 2 with the usage.
set -u
game="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

help=$("$game" --help) || fail "--help exited $?"
for flag in --headless --frames --seed --data-dir --scene --size --fullscreen --screenshot --at --script --record --replay --dump-ui --tour --version --bot --host --mode --now; do
  grep -q -- "$flag" <<<"$help" || fail "--help does not list $flag"
done
"$game" --version | grep -q hoopflick || fail "--version"

for bad in "--bogus" "--frames -3" "--size 12" "--size 540x" "--frames" "--host moon" "--record a --replay b" "--script a --tour b" "--mode SOLO" "--now yesterday" "--now 2024-13-01_10:00:00"; do
  # shellcheck disable=SC2086
  out=$("$game" $bad 2>&1); rc=$?
  [ "$rc" -eq 2 ] || fail "'$bad' exited $rc, expected 2"
  grep -q "Usage" <<<"$out" || fail "'$bad' printed no usage"
done

"$game" --headless --frames 120 --data-dir "$data" >/dev/null 2>&1 || fail "--headless --frames 120 exited $?"
"$game" --headless --frames 5 --data-dir "$data" --scene S1 --bot --host dev >/dev/null 2>&1 || fail "--bot --host dev exited $?"
# A mode started straight at a venue plays to its end by itself, with its game-over line.
out=$("$game" --headless --frames 2400 --seed 3 --data-dir "$data/mode" --scene S1 --mode NOT_MISS --bot 2>&1) \
  || fail "--mode NOT_MISS --bot exited $?"
grep -Eq "^game over NOT_MISS score [0-9]+ coins \+[0-9]+ record [0-9]+$" <<<"$out" || { echo "$out" | tail; fail "no game-over line"; }
# --now starts the wall clock there: the daily video reset dates its next one from it.
printf 'wait-until Canvas/Design/PlayBtn 8\nexpect-setting Video_Tomorrow 2031-05-05 00:00:00\nquit\n' >"$data/now.txt"
out=$("$game" --headless --data-dir "$data/now" --now "2031-05-04 23:59:30" --script "$data/now.txt" 2>&1) \
  || { echo "$out" | tail; fail "--now did not set the wall clock"; }
out=$("$game" --headless --frames 5 --data-dir "$data" --scene NoSuchScene 2>&1); rc=$?
[ "$rc" -eq 2 ] || fail "an unknown scene exited $rc, expected 2"
grep -q "NoSuchScene" <<<"$out" || fail "an unknown scene is not named in the message"
echo ok
