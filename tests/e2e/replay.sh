#!/usr/bin/env bash
# A recorded run replays to the state it was recorded in; another seed gives another state; a
# file cut short, from another version or into a folder of saves is refused with a message.
set -u
game="$1"; dir="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/bounded.sh"
game=$(bounded "$game" "$work")
fail() { echo "FAIL: $*"; exit 1; }
hash_of() { sed -n 's/.*state hash \([0-9a-f]*\).*/\1/p' <<<"$1" | tail -1; }

# A practice game at a court, shot by the court itself.
rec=$("$game" --headless --scene practice --bot --frames 1800 --seed 5 --data-dir "$work/a" --record "$work/s2.replay" 2>&1) \
  || { echo "$rec"; fail "recording exited $?"; }
h1=$(hash_of "$rec"); [ -n "$h1" ] || fail "the recording printed no state hash"
grep -q "^goal\|^miss" <<<"$rec" || fail "the practice game shot nothing"
out=$("$game" --headless --replay "$work/s2.replay" 2>&1) || { echo "$out"; fail "its replay exited $?"; }
[ "$(hash_of "$out")" = "$h1" ] || fail "the replay ended on $(hash_of "$out"), its recording on $h1"
other=$("$game" --headless --scene practice --bot --frames 1800 --seed 6 --data-dir "$work/b" --record "$work/seed6.replay" 2>&1)
[ "$(hash_of "$other")" != "$h1" ] || fail "another seed gave the same state hash"

# A player's game through the UI: the recorded input alone plays it again.
rec=$("$game" --headless --data-dir "$work/c" --script "$dir/scripts/first_launch.txt" --record "$work/ui.replay" 2>&1) \
  || { echo "$rec"; fail "recording a script exited $?"; }
grep -q " p " "$work/ui.replay" || fail "the recording holds no pointer input"
out=$("$game" --headless --replay "$work/ui.replay" 2>&1) || { echo "$out"; fail "the script's replay exited $?"; }
[ "$(hash_of "$out")" = "$(hash_of "$rec")" ] || fail "the script's replay went another way"

# A game in a window larger than the game's design: it plays at the resolution it chooses, not
# at the size asked for. The header gives the size it started at, the change is an event, and a
# headless replay (which opens no window) plays the recorded pixels at the recorded sizes.
rec=$(SDL_VIDEODRIVER=offscreen "$game" --size 720x1280 --data-dir "$work/w" --script "$dir/scripts/first_launch.txt" \
  --record "$work/window.replay" 2>&1) || { echo "$rec"; fail "recording in a window exited $?"; }
grep -q "^size 720 1280$" "$work/window.replay" || fail "the header does not give the window's size"
grep -qE "^[0-9]+ size 640 1137$" "$work/window.replay" || fail "the game's own resolution is not recorded as a size event"
out=$("$game" --headless --replay "$work/window.replay" 2>&1) || { echo "$out"; fail "the window's replay exited $?"; }
[ "$(hash_of "$out")" = "$(hash_of "$rec")" ] || fail "the window's replay went another way at another size"
# Without the size event the same pixels land elsewhere.
sed -i -E '/^[0-9]+ size /d' "$work/window.replay"
out=$("$game" --headless --replay "$work/window.replay" 2>&1); rc=$?
[ "$rc" -eq 4 ] || fail "a replay without its size event exited $rc, expected 4 (does the game still play at the size asked for?)"

# Refusals: status 2 and a message, nothing run.
head -n -1 "$work/s2.replay" >"$work/cut.replay"
out=$("$game" --headless --replay "$work/cut.replay" 2>&1); rc=$?
[ "$rc" -eq 2 ] || fail "a replay cut short exited $rc, expected 2"
grep -q "cut short" <<<"$out" || { echo "$out"; fail "a replay cut short is not called so"; }
sed '1s/ replay .*/ replay 0.0.0-old/' "$work/s2.replay" >"$work/old.replay"
out=$("$game" --headless --replay "$work/old.replay" 2>&1); rc=$?
[ "$rc" -eq 2 ] || fail "a replay of another version exited $rc, expected 2"
grep -q "recorded by hoopflick 0.0.0-old" <<<"$out" || { echo "$out"; fail "another version is not named"; }
out=$("$game" --headless --replay "$work/s2.replay" --data-dir "$work/a" 2>&1); rc=$?
[ "$rc" -eq 2 ] || fail "a replay into a folder of saves exited $rc, expected 2"
grep -q "already holds saves" <<<"$out" || { echo "$out"; fail "a replay into saves says nothing"; }
# A replay that goes another way (the hash was changed) ends with status 4.
sed '$s/ [0-9a-f]*$/ 0123456789abcdef/' "$work/s2.replay" >"$work/other.replay"
out=$("$game" --headless --replay "$work/other.replay" 2>&1); rc=$?
[ "$rc" -eq 4 ] || fail "a replay that ends elsewhere exited $rc, expected 4"
echo ok
