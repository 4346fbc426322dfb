#!/usr/bin/env bash
# The game online, end to end: a real server on SQLite on a free port and real games with saves
# of their own. Two players register, each sends a game, the second links the first by friend
# code and sees both on the friends' board; a game left waiting when the game was killed offline
# goes out after the restart and is verified; a claim forged in the saves is refused and the
# refusal is what the game reports. Then the same games with no server: the game plays as ever.
set -u
game="$1"; server="$2"; dir="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
. "$dir/bounded.sh"
fail() { echo "FAIL: $*"; exit 1; }
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$server" --listen "127.0.0.1:$port" --db "$work/server.db" --workers 2 --quiet >"$work/server.log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null; wait $server_pid 2>/dev/null; rm -rf "$work"' EXIT
health() { python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=2)' "http://127.0.0.1:$port/health" 2>/dev/null; }
for _ in $(seq 100); do health && break; sleep 0.1; done
health || { cat "$work/server.log"; fail "the server did not start"; }
url="http://127.0.0.1:$port"
game=$(bounded "$game" "$work" 300)
ta="$dir/online/time_attack.txt"

# play NAME SAVES SERVER SCRIPT-LINES...: a time-attack game with the lines after it.
play() {
  local name="$1" saves="$2" to="$3"; shift 3
  { cat "$ta"; printf '%s\n' "$@"; } >"$work/$name.txt"
  "$game" --headless --data-dir "$work/$saves" --host net --server "$to" --scene S1 --mode TIME_ATTACK \
    --script "$work/$name.txt" >"$work/$name.out" 2>&1 || { rc=$?; cat "$work/$name.out"; fail "$name exited $rc"; }
}

# Two players, each with a verified game.
play ann ann "$url" "online-wait 60" "wait 0.1" "expect-text Canvas/SinglePlay/GameOver/Frame/Verified verified"
code=$(sed -n 's/.*friend code \([A-Z0-9-]*\).*/\1/p' "$work/ann.out" | head -1)
[ -n "$code" ] || { cat "$work/ann.out"; fail "the first player got no friend code"; }
ann_id=$(sed -n 's/.*registered as .*, player \([0-9]*\),.*/\1/p' "$work/ann.out")
grep -q 'net: registered' "$work/ann.out" || fail "the first player did not register"
! grep -q "$(sqlite3 "$work/ann/settings.db" "SELECT value FROM settings WHERE key='Net_Secret'" 2>/dev/null || echo no-db)" "$work/ann.out" \
  || fail "the secret key was logged"

# The second links the first through the code, sends a game, and opens the friends' board.
play bo bo "$url" "friend $code" "online-wait 60" "wait 0.1" "expect-text Canvas/SinglePlay/GameOver/Frame/Verified verified" \
  "tap Canvas/SinglePlay/GameOver/Frame/HomeBtn" "wait-until Canvas/MainMenu/RankBtn 20" "tap Canvas/MainMenu/RankBtn" \
  "wait-until Canvas/Leaderboard/Frame/FacebookBtn 3" "tap Canvas/Leaderboard/Frame/FacebookBtn" "online-wait 30" \
  "wait 1"
grep -q 'net: Linked with' "$work/bo.out" || { cat "$work/bo.out"; fail "the friend code did not link"; }
grep -q 'net: 2 players online' "$work/bo.out" || { grep 'net:' "$work/bo.out"; fail "the server's count of players online did not reach the game"; }
bo_id=$(sed -n 's/.*registered as .*, player \([0-9]*\),.*/\1/p' "$work/bo.out")
board=$(grep 'OnMessageFacebookGetScore' "$work/bo.out" | tail -1)
grep -q "\"id\":\"$ann_id\"" <<<"$board" && grep -q "\"id\":\"$bo_id\"" <<<"$board" \
  || { grep -i 'net\|facebook' "$work/bo.out"; fail "the friends' board does not hold both players: $board"; }

# Killed offline with a game waiting: nothing answers on the address, the game is queued, kill -9.
dead="http://127.0.0.1:9"
{ cat "$ta"; echo "wait 600"; } >"$work/kill.txt"
"$game" --headless --data-dir "$work/cy" --host net --server "$dead" --scene S1 --mode TIME_ATTACK \
  --script "$work/kill.txt" >"$work/kill.out" 2>&1 &
pid=$!
for _ in $(seq 600); do grep -q 'net: queued' "$work/kill.out" && break; sleep 0.1; done
kill -9 $pid; wait $pid 2>/dev/null
grep -q 'does not answer' "$work/kill.out" || { cat "$work/kill.out"; fail "no line said the server does not answer"; }
[ "$(grep -c 'does not answer' "$work/kill.out")" -eq 1 ] || fail "the offline line was said more than once"
printf 'wait 1\nonline-wait 60\n' >"$work/restart.txt"
"$game" --headless --data-dir "$work/cy" --host net --server "$url" --scene S1 --mode TIME_ATTACK \
  --script "$work/restart.txt" >"$work/restart.out" 2>&1 || { cat "$work/restart.out"; fail "the restart exited $?"; }
grep -q 'game .* verified' "$work/restart.out" || { cat "$work/restart.out"; fail "the game left waiting was not sent after the restart"; }

# A claim forged in the saves: queued offline again, its score raised by 5, refused.
"$game" --headless --data-dir "$work/cy" --host net --server "$dead" --scene S1 --mode TIME_ATTACK \
  --script "$ta" >"$work/forge.out" 2>&1 || { cat "$work/forge.out"; fail "the forged game exited $?"; }
python3 - "$work/cy/settings.db" <<'PY' || fail "could not forge the queue"
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
table = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type='table'")][0]
cols = [r[1] for r in db.execute(f"PRAGMA table_info({table})")]
key, val = cols[0], [c for c in cols if c != cols[0]][-1]
(text,) = db.execute(f"SELECT {val} FROM {table} WHERE {key}='Net_Queue'").fetchone()
q = json.loads(text); q[0]["score"] += 5
db.execute(f"UPDATE {table} SET {val}=? WHERE {key}='Net_Queue'", (json.dumps(q),)); db.commit()
PY
"$game" --headless --data-dir "$work/cy" --host net --server "$url" --scene S1 --mode TIME_ATTACK \
  --script "$work/restart.txt" >"$work/forged.out" 2>&1 || { cat "$work/forged.out"; fail "the forged restart exited $?"; }
grep -q 'refused: score_mismatch' "$work/forged.out" || { cat "$work/forged.out"; fail "the forged claim was not refused as score_mismatch"; }

# A classic match against a ghost: the first player's match becomes a ghost, the second meets it
# at the same venue, plays to the result, and both players' ratings there move.
classic() {
  "$game" --headless --data-dir "$work/$1" --host net --server "$url" --script "$dir/online/classic.txt" \
    >"$work/$1-classic.out" 2>&1 || { rc=$?; cat "$work/$1-classic.out"; fail "$1's classic match exited $rc"; }
}
rating() { python3 -c 'import sqlite3, sys; r = sqlite3.connect(sys.argv[1]).execute("SELECT rating FROM ratings WHERE player_id = ? AND venue = 1", (int(sys.argv[2]),)).fetchone(); print(r[0] if r else "none")' "$work/server.db" "$1"; }
classic ann
grep -q 'net: no ghost at venue 1' "$work/ann-classic.out" || { cat "$work/ann-classic.out"; fail "the first classic match found a ghost where none could be"; }
ann_before=$(rating "$ann_id")
[ "$ann_before" != none ] || fail "the first classic match gave no rating"
classic bo
grep -q 'classic: against the ghost of' "$work/bo-classic.out" || { grep -i 'ghost\|net:' "$work/bo-classic.out"; fail "the second classic match did not meet the first player's ghost"; }
[ "$(rating "$ann_id")" != "$ann_before" ] || fail "the ghost's owner's rating did not move ($ann_before)"
[ "$(rating "$bo_id")" != none ] || fail "the second player got no rating"

# No server named: the net host is the null one, with one line, and the game plays as before.
"$game" --headless --data-dir "$work/none" --host net --scene S1 --mode TIME_ATTACK --script "$ta" >"$work/none.out" 2>&1 \
  || { cat "$work/none.out"; fail "the game without a server exited $?"; }
[ "$(grep -c '^.*net: ' "$work/none.out")" -eq 1 ] || { grep 'net:' "$work/none.out"; fail "no server: not exactly one net line"; }
echo "online: ok"
