#!/usr/bin/env bash
# The floors check on a small tree: it passes a clean one and names the file and line of each
# planted breach.
set -u
check="$1"
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
cat >"$t/DESIGN.md" <<'MD'
### Engine floors

| floor | folder | holds |
| --- | --- | --- |
| 0 | `math/` | |
| 1 | `core/` | |
| 3 | `render/` | |
| 3 | `audio/` | |

### Game floors

| floor | folder | holds |
| --- | --- | --- |
| 0 | `common/` | |
| 2 | `audio/` | |
| 3 | `shot/` | |
| 3 | `court/` | |
| 7 | `modes/` | |
| 8.1 | `screens/dialogs/` | |
| 8.2 | `screens/shop/` | |
| 8.2 | `screens/social/` | |
| 9 | `boot/` | |
MD
mkdir -p "$t/src/engine/math" "$t/src/engine/core" "$t/src/engine/render/internal" "$t/src/engine/audio/internal" \
         "$t/src/game/common" "$t/src/game/audio" "$t/src/game/shot" "$t/src/game/court" "$t/src/game/modes" "$t/src/demos" \
         "$t/src/game/screens/dialogs" "$t/src/game/screens/shop" "$t/src/game/screens/social" "$t/src/game/boot"
echo '#include "engine/math/math.h"' >"$t/src/engine/core/object.h"
echo '#include "engine/render/internal/gl.h"' >"$t/src/engine/render/renderer.cpp"
printf '#include <vector>\n#include "engine/core/object.h"\n#include "game/common/types.h"\n' >"$t/src/game/shot/ball.h"
echo '#include "game/shot/ball.h"' >"$t/src/game/modes/single.cpp"
echo '#include "engine/core/object.h"' >"$t/src/demos/demo.cpp"
# Rooms of one folder on sub-floors: a room includes lower sub-floors, a higher floor any room.
printf '#include "game/screens/dialogs/ask.h"\n#include "game/modes/single.h"\n' >"$t/src/game/screens/shop/shop.cpp"
echo '#include "game/screens/shop/shop.h"' >"$t/src/game/boot/start.cpp"

out=$("$check" "$t" 2>&1) || { echo "FAIL: a clean tree was refused:"; echo "$out"; exit 1; }

fails=0
expect() {  # file line-text what-the-message-must-say
  local file="$1" text="$2" says="$3"
  local before; before=$(cat "$t/$file" 2>/dev/null || true)
  printf '%s\n' "$text" >>"$t/$file"
  local line; line=$(wc -l <"$t/$file")
  out=$("$check" "$t" 2>&1); rc=$?
  if [ $rc -ne 1 ] || ! grep -q "$file:$line: .*$says" <<<"$out"; then
    echo "FAIL: '$text' in $file: exit $rc, output:"; echo "$out"; fails=$((fails + 1))
  fi
  printf '%s' "$before" >"$t/$file"; [ -n "$before" ] && echo >>"$t/$file"
}
expect src/game/court/hoop.cpp '#include "game/modes/single.h"' 'only lower floors'
expect src/game/court/hoop.cpp '#include "game/shot/ball.h"' 'only lower floors'
expect src/engine/core/object.h '#include "engine/render/mesh.h"' 'only lower floors'
expect src/engine/render/mesh.cpp '#include "game/court/hoop.h"' 'the engine includes a game header'
expect src/game/shot/ball.h '#include "engine/render/internal/gl.h"' 'private to engine/render'
# A game folder named like an engine module is still the game: that module's internals are not its.
expect src/game/audio/bank.cpp '#include "engine/audio/internal/mixer.h"' 'private to engine/audio'
expect src/demos/demo.cpp '#include "game/shot/ball.h"' 'sandboxes include a game header'
expect src/game/shot/ball.h '#include "game/nowhere/x.h"' 'no floor in DESIGN.md'
expect src/engine/core/object.h '// pools sized for a court' 'names the game ("court")'
expect src/engine/render/renderer.cpp 'int hoops = 0;' 'names the game ("hoops")'
expect src/engine/render/mesh.cpp '// a Basketball, say' 'names the game ("Basketball")'
expect src/game/screens/dialogs/ask.cpp '#include "game/screens/shop/shop.h"' 'screens/dialogs/ (floor 8.1) includes .* from screens/shop/ (floor 8.2): only lower floors'
expect src/game/screens/shop/shop.cpp '#include "game/screens/social/rank.h"' 'only lower floors'
expect src/game/modes/single.cpp '#include "game/screens/dialogs/ask.h"' 'only lower floors'
expect src/game/screens/loose.cpp '#include "game/common/types.h"' 'src/game/screens/ has no row'
mkdir -p "$t/src/game/stray"
expect src/game/stray/a.cpp '#include "game/common/types.h"' 'has no row'
[ $fails -eq 0 ] && echo ok || exit 1
