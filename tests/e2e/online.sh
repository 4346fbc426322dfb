#!/usr/bin/env bash
# The game online, end to end: a real server on SQLite on a free port and real games with saves
# of their own. Two players register, each sends a game, the second types the first's friend
# code in the settings panel and sees both on the friends' board; a game left waiting when the
# game was killed offline goes out after the restart and is verified; a claim forged in the saves
# is refused and the refusal is what the game reports; a classic match meets a ghost; a journey
# level is verified and shows on the journey's leaderboard. Then the same games with no server:
# the game plays as ever; and a server's address typed in the settings is used at the next start.
set -u
game="$1"; server="$2"; dir="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
. "$dir/bounded.sh"
fail() { echo "FAIL: $*"; exit 1; }
# The first start's screens up to the main menu: the logo's PLAY and the tutorial skipped.
first_start() {
  printf '%s\n' 'wait-until Canvas/Design/PlayBtn 8' 'tap Canvas/Design/PlayBtn' \
    'wait-until Canvas/NewGuide/Guide/SkipBtn 8' 'tap Canvas/NewGuide/Guide/SkipBtn' \
    'wait-until Canvas/NewGuide/Guide/ConfirmDialog/Frame/ConfirmBtn 2' 'tap Canvas/NewGuide/Guide/ConfirmDialog/Frame/ConfirmBtn'
}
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

# The second sends a game, types the first's code in the settings panel (a mistyped one first:
# told what a code is) and links with LINK, then opens the friends' board.
set_friend="Canvas/SettingPanel/Frame/FriendRow"
play bo bo "$url" "online-wait 60" "wait 0.1" "expect-text Canvas/SinglePlay/GameOver/Frame/Verified verified" \
  "tap Canvas/SinglePlay/GameOver/Frame/HomeBtn" "wait-until Canvas/MainMenu/SettingBtn 20" "tap Canvas/MainMenu/SettingBtn" \
  "wait 1" "tap $set_friend/FriendField" "type ZZ9" "tap $set_friend/FriendBtn" "online-wait 30" \
  "tap $set_friend/FriendField" "type \"\\b\\b\\b$code\"" "expect-text $set_friend/FriendField/Text $code|" \
  "tap $set_friend/FriendBtn" "online-wait 30" "tap Canvas/SettingPanel/Frame/CloseBtn" "wait 1" \
  "wait-until Canvas/MainMenu/RankBtn 20" "tap Canvas/MainMenu/RankBtn" \
  "wait-until Canvas/Leaderboard/Frame/FacebookBtn 3" "tap Canvas/Leaderboard/Frame/FacebookBtn" "online-wait 30" \
  "wait 1"
grep -q 'net: A code is 8 letters and digits.' "$work/bo.out" || { grep 'net:' "$work/bo.out"; fail "a mistyped code was not told apart"; }
grep -q 'net: Linked with' "$work/bo.out" || { cat "$work/bo.out"; fail "the friend code typed in the settings did not link"; }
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
# The second player does not throw: the ghost's throws (its ball passing through the player's)
# decide the match.
classic() {
  if [ "${2:-}" = idle ]; then sed '/^swipe /d' "$dir/online/classic.txt" >"$work/$1-classic.txt"
  else cp "$dir/online/classic.txt" "$work/$1-classic.txt"; fi
  "$game" --headless --data-dir "$work/$1" --host net --server "$url" --script "$work/$1-classic.txt" \
    >"$work/$1-classic.out" 2>&1 || { rc=$?; cat "$work/$1-classic.out"; fail "$1's classic match exited $rc"; }
}
rating() { python3 -c 'import sqlite3, sys; r = sqlite3.connect(sys.argv[1]).execute("SELECT rating FROM ratings WHERE player_id = ? AND venue = 1", (int(sys.argv[2]),)).fetchone(); print(r[0] if r else "none")' "$work/server.db" "$1"; }
classic ann
grep -q 'net: no ghost at venue 1' "$work/ann-classic.out" || { cat "$work/ann-classic.out"; fail "the first classic match found a ghost where none could be"; }
ann_before=$(rating "$ann_id")
[ "$ann_before" != none ] || fail "the first classic match gave no rating"
classic bo idle
grep -q 'classic over venue 1 lost 0:[1-9]' "$work/bo-classic.out" || { grep 'classic' "$work/bo-classic.out"; fail "the ghost's throws did not win against a player who never threw"; }
grep -q 'classic: against the ghost of' "$work/bo-classic.out" || { grep -i 'ghost\|net:' "$work/bo-classic.out"; fail "the second classic match did not meet the first player's ghost"; }
[ "$(rating "$ann_id")" != "$ann_before" ] || fail "the ghost's owner's rating did not move ($ann_before)"
[ "$(rating "$bo_id")" != none ] || fail "the second player got no rating"

# The journey's board: the first player passes level 1 (sent and verified), the second opens
# the journey's leaderboard and finds them there.
{ printf 'wait-until Canvas/Design/PlayBtn 8\ntap Canvas/Design/PlayBtn\n'
  sed -n '/^wait-until Canvas\/MainMenu\/MissionsBtn/,/MissionSucceed\/Frame\/NextBtn/p' "$dir/scripts/journey.txt" | grep -v '^expect-'
  echo "online-wait 60"; } >"$work/journey.txt"
"$game" --headless --data-dir "$work/ann" --host net --server "$url" --script "$work/journey.txt" >"$work/ann-journey.out" 2>&1 \
  || { cat "$work/ann-journey.out"; fail "the first player's journey level exited $?"; }
grep -q 'net: game .* verified' "$work/ann-journey.out" || { grep 'net:\|level' "$work/ann-journey.out"; fail "the journey level was not verified"; }
{ first_start; cat <<'EOF'
wait-until Canvas/MainMenu/MissionsBtn 8
online-wait 30
tap Canvas/MainMenu/MissionsBtn
wait-until Canvas/Missions/JourneyBtn 3
tap Canvas/Missions/JourneyBtn
wait-until Canvas/Journey/RankBtn 3
wait 1
tap Canvas/Journey/RankBtn
online-wait 30
wait 0.5
expect-shown Canvas/FacebookRankLayer/Frame/List/Viewport/Content/FacebookRankItem
EOF
} >"$work/journey-rank.txt"
"$game" --headless --data-dir "$work/bo-journey" --host net --server "$url" --script "$work/journey-rank.txt" >"$work/bo-journey.out" 2>&1 \
  || { cat "$work/bo-journey.out"; fail "the journey's leaderboard run exited $?"; }
board=$(grep 'OnMessageFacebookGetScore' "$work/bo-journey.out" | tail -1)
grep -q "\"id\":\"$ann_id\"" <<<"$board" || { grep -i 'net\|facebook' "$work/bo-journey.out"; fail "the journey's board does not hold the first player: $board"; }

# No server named: the net host is the null one, with one line, and the game plays as before.
"$game" --headless --data-dir "$work/none" --host net --scene S1 --mode TIME_ATTACK --script "$ta" >"$work/none.out" 2>&1 \
  || { cat "$work/none.out"; fail "the game without a server exited $?"; }
[ "$(grep -c '^.*net: ' "$work/none.out")" -eq 1 ] || { grep 'net:' "$work/none.out"; fail "no server: not exactly one net line"; }
# The server's address typed in the settings panel: one that is no http(s) address is refused
# and not kept; a good one is saved and the next start uses it.
backspaces=$(printf '\\b%.0s' $(seq 30))
{ first_start; cat <<EOF
wait-until Canvas/MainMenu/SettingBtn 8
tap Canvas/MainMenu/SettingBtn
wait 1
tap Canvas/SettingPanel/Frame/ServerRow/ServerField
type ftp://127.0.0.1:$port
tap Canvas/SettingPanel/Frame/ServerRow/ServerBtn
expect-setting Net_Server (absent)
tap Canvas/SettingPanel/Frame/ServerRow/ServerField
type "\\e"
tap Canvas/SettingPanel/Frame/ServerRow/ServerField
type "$backspaces$url/"
key enter
expect-setting Net_Server $url
EOF
} >"$work/address.txt"
"$game" --headless --data-dir "$work/dee" --script "$work/address.txt" >"$work/address.out" 2>&1 \
  || { cat "$work/address.out"; fail "typing the server's address exited $?"; }
grep -q 'net: a server address that does not read was not saved' "$work/address.out" || fail "an ftp address was not refused"
"$game" --headless --data-dir "$work/dee" --host net --scene S1 --mode TIME_ATTACK --script "$work/restart.txt" >"$work/dee.out" 2>&1 \
  || { cat "$work/dee.out"; fail "the start with the saved server exited $?"; }
grep -q "net: $url answers" "$work/dee.out" || { grep 'net:' "$work/dee.out"; fail "the saved server was not used at the next start"; }
echo "online: ok"
