#!/usr/bin/env bash
# Every script in scripts/ recorded and replayed ends on its recording's state hash: the host
# answers and clock moves a script gives between frames come back where the live run had them.
# And what is no script or replay (a directory, a named pipe, a device, a clock move past its
# bound) is refused with status 2 before anything runs, without waiting.
set -u
game="$1"; dir="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
hash_of() { sed -n 's/.*state hash \([0-9a-f]*\).*/\1/p' <<<"$1" | tail -1; }
run() { timeout 300 "$game" --headless "$@" 2>&1; }

# record NAME SCRIPT: records the script and replays it.
record() {
  rec=$(run --data-dir "$work/$1" --script "$2" --record "$work/$1.replay"); rc=$?
  [ "$rc" -eq 0 ] || { echo "$rec"; fail "$1: recording exited $rc"; }
  out=$(run --replay "$work/$1.replay"); rc=$?
  [ "$rc" -eq 0 ] || { echo "$out"; fail "$1: its replay exited $rc"; }
  [ -n "$(hash_of "$rec")" ] && [ "$(hash_of "$out")" = "$(hash_of "$rec")" ] \
    || fail "$1: the replay ended on $(hash_of "$out"), its recording on $(hash_of "$rec")"
}
for script in "$dir"/scripts/*.txt; do record "$(basename "$script" .txt)" "$script"; done
# A host answer as a script's last line, after the last frame: the pack it credits counts in both.
sed -n '1,/^host /p' "$dir/scripts/classic.txt" >"$work/last_answer.txt"
grep -q "^host " "$work/last_answer.txt" || fail "classic.txt has no host answer to end on"
record last_answer "$work/last_answer.txt"

# refused WHAT OUTPUT-SAYS ARGS...: status 2 and the reason.
refused() {
  local what="$1" says="$2"; shift 2
  out=$(run "$@"); rc=$?
  [ "$rc" -eq 2 ] || { echo "$out"; fail "$what exited $rc, expected 2"; }
  grep -qF -- "$says" <<<"$out" || { echo "$out"; fail "$what did not say: $says"; }
}
mkdir "$work/folder"; mkfifo "$work/pipe"
for flag in --script --replay; do
  refused "$flag a directory" "it is a directory" --data-dir "$work/r" $flag "$work/folder"
  refused "$flag a named pipe" "it is a named pipe" --data-dir "$work/r" $flag "$work/pipe"
  refused "$flag /dev/zero" "it is a device" --data-dir "$work/r" $flag /dev/zero
done
head -c 1048577 /dev/zero | tr '\0' '#' >"$work/big.txt"
refused "a script of 1 MiB and a byte" "it is larger than 1 MiB" --data-dir "$work/r" --script "$work/big.txt"
printf 'clock "9999-01-01 00:00:00"\n' >"$work/far.txt"
refused "a clock move of eight thousand years" "within 10000000000 seconds" --data-dir "$work/r" --script "$work/far.txt"
# A replay's clock moves within the same bound, each line read as whole seconds.
last=$(awk '$1 == "end" {print $2}' "$work/first_launch.replay")
for move in 9e18 10000000001 -10000000001 1.5; do
  sed "\$i $last note clock \"$move\"" "$work/first_launch.replay" >"$work/clock.replay"
  refused "a replay's clock move of $move" "a 'clock' event that does not read" --replay "$work/clock.replay"
done
echo ok
