#!/usr/bin/env bash
# The tour reaches the screens there are from the start, from a fresh save and from the saves of
# a player past the tutorial with coins, cash and energy, and writes a picture of each with an
# index. Each screen below must be among them, under a name that says which it is.
set -u
game="$1"; dir="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/bounded.sh"
game=$(bounded "$game" "$work" 1200)
fail() { echo "FAIL: $*"; exit 1; }
# A run that draws pictures drives the system's GL driver, which frees its own memory only in
# code it has unloaded by the end (no symbols left to tell its leaks from ours): under the
# sanitizers such a run checks everything but leaks, as the GL test programs do.
pictures() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"; }

# tour NAME: the tour over the saves in $work/NAME-saves into $work/NAME; its log in $work/NAME.out
tour() { pictures "$game" --headless --data-dir "$work/$1-saves" --tour "$work/$1" >"$work/$1.out" 2>&1; }
# has TOUR NAME-PATTERN WHAT: a screen of the tour whose whole name matches the pattern, with its
# picture in the index
has() {
  local found
  found=$(cd "$work/$1" && ls | sed -n 's/\.png$//p' | grep -E -m1 "^($2)\$") \
    || { ls "$work/$1" | sed -n 's/\.png$//p' | tr '\n' ' '; echo; fail "the $1 tour never reached $3 ($2)"; }
  [ -s "$work/$1/$found.png" ] || fail "no picture of $found"
  grep -q "src=\"$found.png\"" "$work/$1/index.html" || fail "index.html does not show $found"
}

# A returning player: the tutorial skipped, a coin pack and a cash pack bought.
"$game" --headless --data-dir "$work/rich-saves" --script "$dir/tour_save.txt" >"$work/save.out" 2>&1 \
  || { cat "$work/save.out"; fail "the saves with coins and cash could not be made"; }
# Both tours at once: each takes about two minutes of CPU, the games its ways in play most of it.
tour fresh & fresh=$!
tour rich & rich=$!
for t in fresh rich; do
  wait "${!t}" || { grep "tour:" "$work/$t.out"; fail "the $t tour exited with a failure"; }
  grep "tour: .* screens in" "$work/$t.out"
done

has fresh 'StartScene' "the start screen"
has fresh 'S2' "the tutorial"
has fresh 'S2-.*ConfirmDialog.*' "the tutorial's skip confirmation"
has fresh 'MenuScene' "the menus"

# every TOUR: the screens each tour must reach, whichever save it starts from.
every() {
  has "$1" 'MenuScene' "the main menu"
  has "$1" 'MenuScene-.*SinglePlayer.*' "the single-player page"
  for venue in S2 S3 S4 S5; do
    has "$1" "$venue" "the game in $venue"
    has "$1" "$venue-.*Pause.*" "the pause screen in $venue"
    has "$1" "$venue-.*Extra.*" "the extra-chance screen in $venue"
    has "$1" "$venue-.*GameOver.*" "the result screen in $venue"
  done
  has "$1" 'S1-.*Pause.*' "the challenge's pause screen"
  for page in Panel_Main Panel_Gold Panel_Cash Panel_Energy; do
    has "$1" "MenuScene-.*Shop.*$page.*" "the shop's page $page"
  done
  for tab in StandardTab PremiumTab OwnedTab; do
    has "$1" "MenuScene-.*Panel_Ball.*$tab.*" "the ball store's tab $tab"
  done
  has "$1" 'MenuScene-.*Missions.*' "the mission list"
  has "$1" 'MenuScene-.*SkipDialog.*' "the mission skip dialog"
  has "$1" 'MenuScene-.*Journey.*' "the journey"
  has "$1" 'MenuScene-.*LevelStart.*' "the level start panel"
  has "$1" 'S[1-5]-.*MissionDisplay.*' "a level's briefing"
  has "$1" 'S[1-5]-.*MissionSucceed.*' "a level passed"
  has "$1" 'S[1-5]-.*MissionFailed.*' "a level failed"
  has "$1" 'S1-(.*\+)?Success(\+.*)?' "the challenge's stage passed"
  has "$1" 'S1-(.*\+)?Failed(\+.*)?' "the challenge's stage missed"
  has "$1" 'MenuScene-.*RewardCenter.*' "the reward center"
  has "$1" 'MenuScene-.*SettingPanel.*' "the settings"
  has "$1" 'MenuScene-.*Leaderboard.*' "the leaderboard"
  has "$1" 'MenuScene-.*GoogleDialog.*' "the leaderboard's log-in dialog"
  has "$1" 'MenuScene-.*FacebookDialog.*' "the leaderboard's friends dialog"
  has "$1" 'MenuScene-.*Classic_Select.*' "the classic match's venue cards"
  has "$1" 'MenuScene-.*Classic_Match.*' "the classic match's search"
  has "$1" 'S[1-5]-.*VersusPlay.*' "the classic match"
  has "$1" 'S[1-5]-.*ClassicOver.*' "the classic match's result"
  has "$1" 'MenuScene-.*CS_Select.*' "the tournament's venue cards"
  has "$1" 'MenuScene-.*CS_Match.*Search.*' "the tournament's search"
  has "$1" 'MenuScene-.*CS_Match.*Bracket.*' "the tournament's bracket"
  has "$1" 'S[1-5]-.*Round.*' "a tie's set starting"
  has "$1" 'S[1-5]-.*CSGameOver.*' "a tie's result"
}
every fresh
every rich
echo ok
