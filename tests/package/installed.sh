#!/usr/bin/env bash
# The Debian package as a player gets it: installed with dpkg (its dependencies with apt-get),
# its version the project's, its menu entry and metainfo valid, its icons at their sizes, and a
# scripted game played headless from /usr/games, reading the tables installed in
# /usr/share/games/hoopflick and keeping its saves in the scratch folder it is given, or under
# $XDG_DATA_HOME without one. The server's package beside it: its service, its options and its
# manual page in place, and the installed server started by hand (no systemd in CI) as an
# unprivileged user on a free port with a scratch database, holding the installed game, healthy,
# verifying a game recorded by the installed game (a true claim accepted, a false one refused),
# and stopped by SIGTERM. Both removed again however the test ends.
# Usage (as root, after ./package): tests/package/installed.sh [GAME.deb [SERVER.deb]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
fail() { echo "installed.sh: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "installs a package: run as root (sudo $0)"
deb="${1:-}"
if [ -z "$deb" ]; then
  debs=("$root"/build/hoopflick_*.deb)
  [ -f "${debs[0]}" ] || fail "no build/hoopflick_*.deb: run ./package first"
  deb="${debs[0]}"
fi
server_deb="${2:-}"
if [ -z "$server_deb" ]; then
  debs=("$root"/build/hoopflick-server_*.deb)
  [ -f "${debs[0]}" ] || fail "no build/hoopflick-server_*.deb: run ./package first"
  server_deb="${debs[0]}"
fi
# Never take away a copy the machine had before the test.
for p in hoopflick hoopflick-server; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    fail "$p is installed on this machine already; remove it first (apt-get remove $p)"
  fi
done

work="$(mktemp -d)"
server_pid=
cleanup() {
  [ -z "$server_pid" ] || kill -KILL "$server_pid" 2>/dev/null || true
  dpkg --purge hoopflick-server >/dev/null 2>&1 || true
  dpkg --purge hoopflick >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "installing $deb $server_deb"
if ! dpkg -i "$deb" "$server_deb" >"$work/dpkg.log" 2>&1; then
  # Dependencies missing: apt-get brings them and finishes the configuration.
  DEBIAN_FRONTEND=noninteractive apt-get install -f -y --no-install-recommends >>"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "the package's dependencies could not be installed"; }
fi
for p in hoopflick hoopflick-server; do
  dpkg-query -W -f='${Status}' "$p" | grep -q "install ok installed" || fail "$p is not installed after dpkg -i"
done

# One version: CMake's project(), the package's, --version's and the AppStream release's.
version="$(sed -n 's/^project(hoopflick VERSION \([^ ]*\) .*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || fail "no project(hoopflick VERSION ...) line in CMakeLists.txt"
[ "$(dpkg-query -W -f='${Version}' hoopflick)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-query -W -f='${Version}' hoopflick-server)" = "$version" ] || fail "the server package's version is not $version"
[ "$(/usr/games/hoopflick --version)" = "hoopflick $version" ] || fail "--version says '$(/usr/games/hoopflick --version)', not 'hoopflick $version'"
metainfo=/usr/share/metainfo/org.hoopflick.HoopFlick.metainfo.xml
grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo has no release $version"

# The menu entry's command is found on a player's PATH, and the desktop's checkers accept both files.
desktop=/usr/share/applications/org.hoopflick.HoopFlick.desktop
exec_cmd="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
[ "$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games command -v "$exec_cmd")" = /usr/games/hoopflick ] ||
  fail "the menu entry's command '$exec_cmd' is not /usr/games/hoopflick on a player's PATH"
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" || { cat "$work/appstream.log" >&2; fail "appstreamcli refuses $metainfo"; }
zcat /usr/share/man/man6/hoopflick.6.gz | grep -q -- 'data\\-dir' || fail "the manual page lacks the options of --help"

# The release build has no development host: --help lists only null and net, and dev is refused.
help="$(/usr/games/hoopflick --help)"
echo "$help" | grep -q -- '--host' || fail "--help does not list --host"
if echo "$help" | grep -- '--host' | grep -q dev; then fail "--help lists the development host: $(echo "$help" | grep -- '--host')"; fi
for host in dev moon; do
  rc=0; SDL_VIDEODRIVER=offscreen /usr/games/hoopflick --headless --frames 1 --host "$host" >"$work/host.log" 2>&1 || rc=$?
  [ "$rc" -eq 2 ] || fail "--host $host exits $rc, not 2 (a bad command line)"
  grep -q -- "--host: .*the hosts of this build are null and net" "$work/host.log" || { cat "$work/host.log" >&2; fail "--host $host is refused without saying which host there is"; }
done

# Each icon is a PNG of its size (width and height from the IHDR chunk).
for size in 48 64 128 256 512; do
  icon="/usr/share/icons/hicolor/${size}x${size}/apps/hoopflick.png"
  got="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "not a PNG")' "$icon")"
  [ "$got" = "${size}x${size}" ] || fail "$icon is $got, not ${size}x${size}"
done

# A headless scripted game from the installed path, away from the source tree's folders.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cp "$root/tests/e2e/scripts/arcade_game.txt" "$work/game.txt"
play() { (cd "$work" && env -u HOOPFLICK_DATA /usr/games/hoopflick --headless --script "$work/game.txt" "$@"); }
# With strace at hand, the files it opens are traced: the tables must be the installed ones.
trace=()
command -v strace >/dev/null && trace=(strace -f -qq -e trace=openat -o "$work/trace")
(cd "$work" && env -u HOOPFLICK_DATA "${trace[@]}" /usr/games/hoopflick --headless --script "$work/game.txt" \
  --data-dir "$work/scratch") 2>"$work/game.log" || { cat "$work/game.log" >&2; fail "the scripted game failed"; }
if [ ${#trace[@]} -gt 0 ]; then
  grep -q '"/usr/share/games/hoopflick/balls.json"' "$work/trace" || fail "the installed game did not read /usr/share/games/hoopflick/balls.json"
  if grep -E '"[^"]*/data/[a-z]+\.json"' "$work/trace" | grep -v ENOENT | grep -q .; then
    fail "the installed game read tables outside /usr/share/games/hoopflick"
  fi
fi
grep -q "game over ARCADE" "$work/game.log" || { cat "$work/game.log" >&2; fail "the scripted game did not reach its end"; }
if grep -q "content: " "$work/game.log"; then grep "content: " "$work/game.log" >&2; fail "the installed game did not find its content"; fi
[ -f "$work/scratch/settings.db" ] || fail "the saves are not in the scratch folder (--data-dir)"

# Without --data-dir the saves go under $XDG_DATA_HOME.
HOME="$work/home" XDG_DATA_HOME="$work/xdg" play 2>"$work/xdg.log" || { cat "$work/xdg.log" >&2; fail "the game with XDG_DATA_HOME failed"; }
[ -f "$work/xdg/hoopflick/settings.db" ] || fail "the saves are not in \$XDG_DATA_HOME/hoopflick"
[ ! -e "$work/home/.local/share/hoopflick" ] || fail "the saves went to ~/.local/share although XDG_DATA_HOME is set"

# The server's package: its papers, its service (valid offline, where systemd-analyze is at
# hand) and its options as a conffile.
[ "$(/usr/sbin/hoopflick-server --version)" = "hoopflick-server $version" ] || fail "the server's --version is not 'hoopflick-server $version'"
zcat /usr/share/man/man8/hoopflick-server.8.gz | grep -q -- 'wall\\-seconds' || fail "the server's manual page lacks the options of --help"
unit=/lib/systemd/system/hoopflick-server.service
for line in DynamicUser=yes StateDirectory=hoopflick-server NoNewPrivileges=yes ProtectSystem=strict PrivateTmp=yes \
            'EnvironmentFile=-/etc/default/hoopflick-server'; do
  grep -qx -- "$line" "$unit" || fail "$unit lacks $line"
done
if command -v systemd-analyze >/dev/null; then
  systemd-analyze verify --man=no "$unit" >"$work/unit.log" 2>&1 || { cat "$work/unit.log" >&2; fail "systemd-analyze refuses $unit"; }
fi
grep -qx /etc/default/hoopflick-server /var/lib/dpkg/info/hoopflick-server.conffiles || fail "/etc/default/hoopflick-server is not a conffile"
grep -q '^HOOPFLICK_SERVER_OPTS=' /etc/default/hoopflick-server || fail "/etc/default/hoopflick-server sets no HOOPFLICK_SERVER_OPTS"

# The installed server, started by hand as nobody on a free port with a scratch database: it
# holds the installed game of its version without being told, answers /health, verifies a game
# by re-playing it in that game, and stops on SIGTERM with exit 0.
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
mkdir "$work/server" && chown nobody "$work/server" && chmod 711 "$work"
(cd "$work/server" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
  /usr/sbin/hoopflick-server --listen "127.0.0.1:$port" --db "$work/server/scores.db" --workers 1 --submit-rate 10 --quiet) \
  >"$work/server.log" 2>&1 &
server_pid=$!
health() { python3 -c 'import sys,urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=2).read().decode())' "http://127.0.0.1:$port/health" 2>/dev/null; }
answer=
for _ in $(seq 100); do
  answer="$(health)" && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log" >&2; fail "the installed server stopped at its start"; }
  sleep 0.1
done
[ -n "$answer" ] || { cat "$work/server.log" >&2; fail "the installed server did not answer /health on port $port"; }
echo "$answer" | grep -q '"status":"ok"' || fail "/health answers $answer"
grep -q "\"$version\":\"/usr/games/hoopflick\"" "$work/server.log" ||
  { cat "$work/server.log" >&2; fail "the installed server does not verify with /usr/games/hoopflick"; }
[ -f "$work/server/scores.db" ] || fail "the server's database is not in the scratch folder"

# A one-minute game recorded by the installed game, sent by a new player (signed with openssl's
# Ed25519) twice: with its true score, accepted with that score, and with one point more,
# refused as score_mismatch.
/usr/games/hoopflick --headless --scene S1 --mode TIME_ATTACK --script "$root/tests/server/time_attack.txt" \
  --data-dir "$work/recorder" --record "$work/game.replay" 2>"$work/record.log" || { cat "$work/record.log" >&2; fail "the installed game did not record a game"; }
score="$(sed -n 's/.*game over TIME_ATTACK score \([0-9]*\).*/\1/p' "$work/record.log")"
[ -n "$score" ] || { cat "$work/record.log" >&2; fail "the recorded game did not end"; }
openssl genpkey -algorithm ed25519 -out "$work/player.pem" 2>/dev/null
call() { "$root/tests/package/signed_request.py" "http://127.0.0.1:$port" "$1" "$2" "$work/player.pem" "${@:3}"; }
got="$(call POST /v1/players '{"name":"Package Test"}')"
[ "${got%% *}" = 201 ] || fail "registering a player answers $got"
player_id="$(echo "$got" | sed -n 's/^201 .*"id":\([0-9]*\).*/\1/p')"
# The server takes a replay only from the player it names: the recording names the new player
# from its first frame, as the game's net host does for a game recorded before it registered.
submit() { call POST /v1/games "$(python3 -c 'import json,sys
replay = open(sys.argv[1]).read().replace("\nbegin\n", "\nbegin\n0 note player \"%s\"\n" % sys.argv[3], 1)
print(json.dumps({"board": "TIME_ATTACK", "score": int(sys.argv[2]), "replay": replay}))' "$work/game.replay" "$1" "$player_id")"; }
verdict() {  # the game's state once verified
  local got
  for _ in $(seq 100); do
    got="$(call GET "/v1/games/$1")"
    echo "$got" | grep -q '"state":"\(accepted\|refused\)"' && { echo "$got"; return; }
    sleep 0.2
  done
  echo "$got"
}
true_id="$(submit "$score" | sed -n 's/^202 .*"id":\([0-9]*\).*/\1/p')"
false_id="$(submit "$((score + 1))" | sed -n 's/^202 .*"id":\([0-9]*\).*/\1/p')"
[ -n "$true_id" ] && [ -n "$false_id" ] || { cat "$work/server.log" >&2; fail "the installed server did not take the submitted games"; }
got="$(verdict "$true_id")"
echo "$got" | grep -q "\"score\":$score,\"state\":\"accepted\"" || { cat "$work/server.log" >&2; fail "the true game was not accepted with score $score: $got"; }
got="$(verdict "$false_id")"
echo "$got" | grep -q '"reason":"score_mismatch".*"state":"refused"' || { cat "$work/server.log" >&2; fail "the false claim was not refused as score_mismatch: $got"; }
kill -TERM "$server_pid"
rc=0; wait "$server_pid" || rc=$?
server_pid=
[ "$rc" -eq 0 ] || { cat "$work/server.log" >&2; fail "the installed server exits $rc on SIGTERM, not 0"; }

echo "installed.sh: hoopflick and hoopflick-server $version installed, played from /usr/games, served from /usr/sbin and removed"
