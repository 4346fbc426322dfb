#!/usr/bin/env bash
# Every script in scripts/ plays through the real game and ends with status 0; and a script ends
# with the status its first fault asks for, naming its line: 2 it does not read (nothing ran),
# 3 a step cannot be done, 4 a check fails.
set -u
game="$1"; dir="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/bounded.sh"
game=$(bounded "$game" "$work")
fail() { echo "FAIL: $*"; exit 1; }
# A run that draws pictures drives the system's GL driver, which frees its own memory only in
# code it has unloaded by the end (no symbols left to tell its leaks from ours): under the
# sanitizers such a run checks everything but leaks, as the GL test programs do.
pictures() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"; }

for script in "$dir"/scripts/*.txt; do
  name=$(basename "$script" .txt)
  "$game" --headless --data-dir "$work/$name" --script "$script" >"$work/$name.out" 2>&1 \
    || { rc=$?; cat "$work/$name.out"; fail "$name exited $rc"; }
done

# The README's example works as written (it draws a picture, so it needs the offscreen renderer).
readme="$dir/../../README.md"
awk '/^## Scripts/{on=1} on && /^```text/{grab=1; next} grab && /^```/{exit} grab' "$readme" >"$work/readme.txt"
[ -s "$work/readme.txt" ] || fail "README has no example script under ## Scripts"
(cd "$work" && pictures "$game" --headless --data-dir "$work/readme" --script "$work/readme.txt" >"$work/readme.out" 2>&1) \
  || { rc=$?; cat "$work/readme.out"; fail "the README's example script exited $rc"; }
[ -s "$work/court.png" ] || fail "the README's example wrote no picture"

# status FILE-TEXT EXPECTED-STATUS EXPECTED-MESSAGE
status() {
  printf '%b' "$1" >"$work/s.txt"
  out=$("$game" --headless --data-dir "$work/status" --script "$work/s.txt" 2>&1); rc=$?
  [ "$rc" -eq "$2" ] || { echo "$out"; fail "'$1' exited $rc, expected $2"; }
  grep -qF -- "$3" <<<"$out" || { echo "$out"; fail "'$1' did not say: $3"; }
}
status 'wait 1\nlog never\nwiat 2\ntap\n' 2 's.txt:3: unknown command'
status 'wait 1\nlog never\nwiat 2\ntap\n' 2 's.txt:4: tap takes 1 argument'
out=$("$game" --headless --data-dir "$work/status" --script "$work/s.txt" 2>&1)
grep -q "never" <<<"$out" && fail "a script that does not read ran its first lines"
status 'wait-until Canvas/Design/PlayBtn 8\ntap Canvas/NoSuchBtn\n' 3 's.txt:2: tap Canvas/NoSuchBtn: no widget at Canvas/NoSuchBtn'
status 'wait-until Canvas/HomeBtn 1\n' 3 'Canvas/HomeBtn was not shown within 1 s (missing)'
status 'wait-until Canvas/Design/PlayBtn 8\nexpect-text Canvas/Design/PlayBtn STOP\n' 4 's.txt:2: expect-text Canvas/Design/PlayBtn STOP: Canvas/Design/PlayBtn reads "PLAY", expected "STOP"'
status 'wait 1\nexpect-setting NoSuchKey 1\n' 4 'the setting NoSuchKey is (absent)'
status 'clock +86400\nclock "2030-01-02 03:04:05"\nhost OnMessageVideoReward 1\nclock tomorrow\n' 2 's.txt:4: clock:'
status 'clock +86400\nclock "2030-01-02 03:04:05"\nhost OnMessageVideoReward 1\n' 0 'clock now 2030-01-02 03:04:05'

# --frames ends the run before the script is done: the script could not finish.
printf 'wait 10\n' >"$work/long.txt"
out=$("$game" --headless --frames 60 --data-dir "$work/status" --script "$work/long.txt" 2>&1); rc=$?
[ "$rc" -eq 3 ] || fail "a script cut off by --frames exited $rc, expected 3"
grep -q "before the script was done" <<<"$out" || fail "a script cut off by --frames says nothing"

# --dump-ui lists the start screen's widgets with their paths at the end of the run.
out=$("$game" --headless --frames 400 --data-dir "$work/dump" --dump-ui 2>/dev/null)
grep -qF 'Canvas/Design/PlayBtn  Button "PLAY"  tap' <<<"$out" || { echo "$out"; fail "--dump-ui does not list the play button"; }
echo ok
