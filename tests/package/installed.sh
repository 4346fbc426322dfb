#!/usr/bin/env bash
# The Debian package as a player gets it: installed with dpkg (its dependencies with apt-get),
# its version the project's, its menu entry and metainfo valid, its icons at their sizes, and a
# scripted game played headless from /usr/games, reading the tables installed in
# /usr/share/games/hoopflick and keeping its saves in the scratch folder it is given, or under
# $XDG_DATA_HOME without one. Removed again however the test ends.
# Usage (as root, after ./package): tests/package/installed.sh [PACKAGE.deb]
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
# Never take away a copy the machine had before the test.
if dpkg-query -W -f='${Status}' hoopflick 2>/dev/null | grep -q "install ok installed"; then
  fail "hoopflick is installed on this machine already; remove it first (apt-get remove hoopflick)"
fi

work="$(mktemp -d)"
cleanup() {
  dpkg --purge hoopflick >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "installing $deb"
if ! dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
  # Dependencies missing: apt-get brings them and finishes the configuration.
  DEBIAN_FRONTEND=noninteractive apt-get install -f -y --no-install-recommends >>"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "the package's dependencies could not be installed"; }
fi
dpkg-query -W -f='${Status}' hoopflick | grep -q "install ok installed" || fail "hoopflick is not installed after dpkg -i"

# One version: CMake's project(), the package's, --version's and the AppStream release's.
version="$(sed -n 's/^project(hoopflick VERSION \([^ ]*\) .*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || fail "no project(hoopflick VERSION ...) line in CMakeLists.txt"
[ "$(dpkg-query -W -f='${Version}' hoopflick)" = "$version" ] || fail "the package's version is not $version"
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

echo "installed.sh: hoopflick $version installed, played from /usr/games and removed"
