#!/usr/bin/env bash
# The tour reaches every screen there is from the start and writes a picture of each with an index.
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/bounded.sh"
game=$(bounded "$game" "$work" 1200)
fail() { echo "FAIL: $*"; exit 1; }
# A run that draws pictures drives the system's GL driver, which frees its own memory only in
# code it has unloaded by the end (no symbols left to tell its leaks from ours): under the
# sanitizers such a run checks everything but leaks, as the GL test programs do.
pictures() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"; }
out=$(pictures "$game" --headless --tour "$work/tour" 2>&1) || { echo "$out"; fail "the tour exited $?"; }
for screen in StartScene S2; do
  [ -s "$work/tour/$screen.png" ] || { echo "$out"; fail "no picture of $screen"; }
  grep -q "src=\"$screen.png\"" "$work/tour/index.html" || fail "index.html does not show $screen"
done
echo ok
