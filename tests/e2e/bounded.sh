# Sourced by the whole-game scripts. `bounded GAME WORK [SECONDS]` writes into WORK a stand-in
# for GAME that runs it under timeout(1): SECONDS (600 unless given) or $RUN_LIMIT when a call
# sets it. A run that hangs then fails its test within the limit, with status 124, instead of
# holding the whole suite until ctest gives up on it.
bounded() {
  local stand_in="$2/bounded-game"
  printf '#!/usr/bin/env bash\nexec timeout -k 10 "${RUN_LIMIT:-%s}" %q "$@"\n' "${3:-600}" "$1" >"$stand_in"
  chmod +x "$stand_in"
  echo "$stand_in"
}
