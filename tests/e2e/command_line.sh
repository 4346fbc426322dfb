#!/usr/bin/env bash
# The flags a player or a script relies on: --help lists them, a bad flag exits 2 with the usage.
set -u
game="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

help=$("$game" --help) || fail "--help exited $?"
for flag in --headless --frames --seed --data-dir --scene --size --fullscreen --screenshot --at --script --record --replay --dump-ui --tour --version --bot --host; do
  grep -q -- "$flag" <<<"$help" || fail "--help does not list $flag"
done
"$game" --version | grep -q hoopflick || fail "--version"

for bad in "--bogus" "--frames -3" "--size 12" "--size 540x" "--frames" "--host moon" "--record a --replay b" "--script a --tour b"; do
  # shellcheck disable=SC2086
  out=$("$game" $bad 2>&1); rc=$?
  [ "$rc" -eq 2 ] || fail "'$bad' exited $rc, expected 2"
  grep -q "Usage" <<<"$out" || fail "'$bad' printed no usage"
done

"$game" --headless --frames 120 --data-dir "$data" >/dev/null 2>&1 || fail "--headless --frames 120 exited $?"
"$game" --headless --frames 5 --data-dir "$data" --scene S1 --bot --host dev >/dev/null 2>&1 || fail "--bot --host dev exited $?"
out=$("$game" --headless --frames 5 --data-dir "$data" --scene NoSuchScene 2>&1); rc=$?
[ "$rc" -eq 2 ] || fail "an unknown scene exited $rc, expected 2"
grep -q "NoSuchScene" <<<"$out" || fail "an unknown scene is not named in the message"

# A cache folder that cannot be made: the court is painted anyway, twice alike, and said once.
: >"$data/not-a-folder"
for run in 1 2; do
  out=$(XDG_CACHE_HOME="$data/not-a-folder" "$game" --headless --scene S1 --screenshot "$data/court$run.png" --at 0.2 \
    --data-dir "$data/saves$run" 2>&1) || fail "a court with an unwritable cache exited $?: $out"
  [ -s "$data/court$run.png" ] || fail "no court picture with an unwritable cache"
done
cmp -s "$data/court1.png" "$data/court2.png" || fail "the court looks different from one run to the next"
[ "$(grep -c "cache: cannot write" <<<"$out")" -eq 1 ] || fail "the unwritable cache is not said once: $out"
# A cache that works: the second run loads what the first painted and shows the same court.
for run in 1 2; do
  XDG_CACHE_HOME="$data/cache" "$game" --headless --scene S1 --screenshot "$data/cached$run.png" --at 0.2 \
    --data-dir "$data/saves-c$run" >/dev/null 2>&1 || fail "a court with a cache exited $?"
done
ls "$data/cache/hoopflick/"*.bin >/dev/null 2>&1 || fail "nothing was cached"
cmp -s "$data/court1.png" "$data/cached2.png" || fail "the court loaded from the cache differs from the painted one"
echo ok
