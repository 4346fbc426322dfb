#!/usr/bin/env bash
# The flags a player or a script relies on: --help lists them, a bad value exits 2 with the
# usage, and the good ones do what they say.
set -u
game="$1"
png_size="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/bounded.sh"
game=$(bounded "$game" "$work")
data="$work/data"
fail() { echo "FAIL: $*"; exit 1; }
# A run that draws pictures drives the system's GL driver, which frees its own memory only in
# code it has unloaded by the end (no symbols left to tell its leaks from ours): under the
# sanitizers such a run checks everything but leaks, as the GL test programs do.
pictures() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"; }

help=$("$game" --help) || fail "--help exited $?"
for flag in --headless --frames --seed --data-dir --scene --size --fullscreen --screenshot --at --script --record --replay --dump-ui --tour --version --bot --host --mode --mission --level --now; do
  grep -q -- "$flag" <<<"$help" || fail "--help does not list $flag"
done
"$game" --version | grep -q hoopflick || fail "--version"

# A save folder whose settings.db path is longer than the store can open.
long="$work"
while [ ${#long} -lt 520 ]; do long="$long/$(printf 'd%.0s' {1..60})"; done

# One row a bad command line: the arguments (as the shell would split them) | what the message
# says, naming the flag refused.
while IFS='|' read -r args says; do
  [ -z "$args" ] && continue
  eval "set -- $args"
  # Refused before anything runs: a line taken by mistake fails in seconds, not when it ends.
  out=$(RUN_LIMIT=60 "$game" --headless "$@" 2>&1); rc=$?
  [ "$rc" -eq 2 ] || fail "'$args' exited $rc, expected 2"
  grep -q "Usage" <<<"$out" || fail "'$args' printed no usage"
  grep -qF -- "$says" <<<"$out" || fail "'$args' does not say '$says': $(head -1 <<<"$out")"
  grep -q "e+308\|1.79769" <<<"$out" && fail "'$args' prints a double's range instead of the real bounds"
done <<ROWS
--bogus|The following argument was not expected: --bogus
--frames -3|--frames: expected a whole number of frames from 1 to 2147483647
--frames 0|--frames: expected a whole number
--frames 0x10|--frames: expected a whole number
--frames 99999999999|--frames: expected a whole number
--frames|--frames: 1 required
--seed ""|--seed: expected a whole number from 0 to 4294967295
--seed -1|--seed: expected a whole number
--seed 4294967296|--seed: expected a whole number
--size 12|--size: expected WxH
--size 540x|--size: expected WxH
--size "540x 960"|--size: expected WxH
--size " 540x960"|--size: expected WxH
--size +540x960|--size: expected WxH
--at nan --screenshot a.png|--at: expected game seconds from 0 to 35791394
--at inf --screenshot a.png|--at: expected game seconds
--at 1e300 --screenshot a.png|--at: expected game seconds
--at 99999999 --screenshot a.png|--at: expected game seconds
--at -1 --screenshot a.png|--at: expected game seconds
--screenshot ""|--screenshot: expected a path
--screenshot x.jpg|--screenshot: pictures are written as PNG
--screenshot x|--screenshot: pictures are written as PNG
--data-dir ""|--data-dir: expected a path
--data-dir "$long"|--data-dir: the saves' path would be
--script ""|--script: expected a path
--tour ""|--tour: expected a path
--host moon|--host: moon not in {null,dev}
--mode SOLO|--mode: SOLO not in
--now yesterday|--now: 'yesterday' is not a local time
--scene S1 --mission abc|--mission: 'abc' is not a mission number
--scene S1 --mission 0|--mission: '0' is not a mission number
--scene S1 --mission 0x2|--mission: '0x2' is not a mission number
--scene S1 --mission " 2"|--mission: ' 2' is not a mission number
--scene S1 --mission 100000|--mission 100000: there are
--scene S1 --mission 2|--mission 2 plays in S2, not in S1: give --scene S2
--mission 2|--mission 2 plays in S2: start it with --scene S2
--scene S4 --level 2x|--level: '2x' is not a level number
--scene S4 --level 100000|--level 100000: there are
--scene S1 --level 1|--level 1 plays in S4, not in S1: give --scene S4
--scene S4 --level 1 --mission 3|--mission and --level each choose the game
--scene S4 --level 1 --mode FREE_THROW|--level plays in its own mode
--now 2024-13-01_10:00:00|--now: '2024-13-01_10:00:00' is not a local time
--record a --replay b|--record excludes --replay
--script a --tour b|--script excludes --tour
ROWS

# --frames runs exactly that many frames (the recording's end line counts them); 300 take the
# run past the logo to the start screen, where a first launch saves its defaults.
"$game" --headless --frames 300 --data-dir "$data" --record "$work/run.replay" >/dev/null 2>&1 || fail "--headless --frames 300 exited $?"
grep -q "^end 300 " "$work/run.replay" || fail "--frames 300 ran $(tail -1 "$work/run.replay")"
# --data-dir receives the saves (a new saves file is made with its first commit).
[ -s "$data/settings.db" ] || fail "--data-dir $data holds no settings.db"
# --screenshot writes a PNG of the window's size that decodes.
pictures "$game" --headless --size 270x480 --screenshot "$work/shot.PNG" --at 0.5 --data-dir "$data" >/dev/null 2>&1 || fail "--screenshot exited $?"
size=$("$png_size" "$work/shot.PNG") || fail "--screenshot wrote no picture that decodes: $size"
[ "$size" = "270 480" ] || fail "--screenshot wrote a picture of $size, expected 270 480"
# Another --seed gives the bot another game.
for seed in 3 4; do
  "$game" --headless --frames 600 --seed "$seed" --data-dir "$work/seed$seed" --scene practice --bot --host dev >"$work/bot$seed" 2>&1 \
    || fail "--bot --seed $seed exited $?"
  sed -i "s#$work/seed$seed#DATA#g" "$work/bot$seed"
  [ -s "$work/bot$seed" ] || fail "--bot --seed $seed printed nothing"
done
cmp -s "$work/bot3" "$work/bot4" && fail "--seed 3 and --seed 4 gave the same bot log"

# Authored tables that cannot be read (a folder, a FIFO) cost one log line each and the
# built-in table; the game plays on (a FIFO once hung it: the run's time limit says so).
content="$work/content"
cp -r "$(dirname "$0")/../../data" "$content"
rm "$content/venues.json" "$content/balls.json"
mkdir "$content/venues.json"
mkfifo "$content/balls.json"
out=$(HOOPFLICK_DATA="$content" "$game" --headless --frames 30 --data-dir "$work/tables" --scene practice --bot 2>&1) \
  || fail "unreadable tables exited $?: $(tail -3 <<<"$out")"
for table in venues balls; do
  [ "$(grep -c "^$table: .*not a regular file" <<<"$out")" -eq 1 ] || fail "$table.json as a folder or FIFO: not one log line"
done

# A mode started straight at a venue plays to its end by itself, with its game-over line.
out=$("$game" --headless --frames 3600 --seed 3 --data-dir "$work/mode" --scene S1 --mode NOT_MISS --bot 2>&1) \
  || fail "--mode NOT_MISS --bot exited $?"
grep -Eq "^game over NOT_MISS score [0-9]+ coins \+[0-9]+ record [0-9]+$" <<<"$out" || { echo "$out" | tail; fail "no game-over line"; }
# A mission and a journey level started straight at their venue play to their end by themselves;
# the level's briefing is passed as a player would.
out=$("$game" --headless --frames 4000 --seed 3 --data-dir "$work/mission" --scene S2 --mission 2 --bot 2>&1) \
  || fail "--mission 2 --bot exited $?"
grep -Eq "^mission 2 (completed|failed), score [0-9]+$" <<<"$out" || { echo "$out" | tail; fail "no mission line"; }
out=$("$game" --headless --frames 3000 --seed 3 --data-dir "$work/level" --scene S4 --level 1 --bot 2>&1) \
  || fail "--level 1 --bot exited $?"
grep -Eq "^level 1 (passed|failed), score [0-9]+" <<<"$out" || { echo "$out" | tail; fail "no level line"; }
# A level the catalogue refused leaves its id empty (the others keep theirs), and asking for it
# says how many were kept.
refused="$work/refused"
cp -r "$(dirname "$0")/../../data" "$refused"
cat >"$refused/levels.json" <<'JSON'
{"levels": [
  {"id": 1, "mode": "FREE_THROW", "limitBall": 5, "bonusProb": [20, 20, 20, 20, 20], "target": "GoalsAtLeast", "count": 1, "bonus": "Coin", "bonusCount": 10},
  {"id": 2, "mode": "CHALLENGE", "limitBall": 5, "bonusProb": [20, 20, 20, 20, 20], "target": "GoalsAtLeast", "count": 1, "bonus": "Coin", "bonusCount": 10}
]}
JSON
out=$(HOOPFLICK_DATA="$refused" "$game" --headless --frames 5 --data-dir "$work/refused-saves" --scene S4 --level 2 2>&1); rc=$?
[ "$rc" -eq 2 ] || fail "a refused level exited $rc, expected 2"
grep -qF -- "--level 2: there is 1 level in levels.json" <<<"$out" || fail "a refused level: $(head -3 <<<"$out")"
grep -q "levels.json.*entry 2" <<<"$out" || fail "the refused entry is not named: $(head -3 <<<"$out")"
# --now starts the wall clock there: the daily video reset dates its next one from it.
printf 'wait-until Canvas/Design/PlayBtn 8\nexpect-setting Video_Tomorrow 2031-05-05 00:00:00\nquit\n' >"$work/now.txt"
out=$("$game" --headless --data-dir "$work/now" --now "2031-05-04 23:59:30" --script "$work/now.txt" 2>&1) \
  || { echo "$out" | tail; fail "--now did not set the wall clock"; }
out=$("$game" --headless --frames 5 --data-dir "$data" --scene NoSuchScene 2>&1); rc=$?
[ "$rc" -eq 2 ] || fail "an unknown scene exited $rc, expected 2"
grep -q "NoSuchScene" <<<"$out" || fail "an unknown scene is not named in the message"

# A cache folder that cannot be made: the court is painted anyway, twice alike, and said once.
: >"$data/not-a-folder"
for run in 1 2; do
  out=$(XDG_CACHE_HOME="$data/not-a-folder" pictures "$game" --headless --scene S1 --screenshot "$data/court$run.png" --at 0.2 \
    --data-dir "$data/saves$run" 2>&1) || fail "a court with an unwritable cache exited $?: $out"
  [ -s "$data/court$run.png" ] || fail "no court picture with an unwritable cache"
done
cmp -s "$data/court1.png" "$data/court2.png" || fail "the court looks different from one run to the next"
[ "$(grep -c "cache: cannot write" <<<"$out")" -eq 1 ] || fail "the unwritable cache is not said once: $out"
# A cache that works: the second run loads what the first painted and shows the same court.
for run in 1 2; do
  XDG_CACHE_HOME="$data/cache" pictures "$game" --headless --scene S1 --screenshot "$data/cached$run.png" --at 0.2 \
    --data-dir "$data/saves-c$run" >/dev/null 2>&1 || fail "a court with a cache exited $?"
done
ls "$data/cache/hoopflick/"*.bin >/dev/null 2>&1 || fail "nothing was cached"
cmp -s "$data/court1.png" "$data/cached2.png" || fail "the court loaded from the cache differs from the painted one"
echo ok
