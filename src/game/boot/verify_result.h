#pragma once
// The result of a replayed game, for `--headless --replay FILE --verify`: the last game the
// replay finished, read off its controller as it ended, printed on stdout as one JSON line once
// the replay has played all its frames and ended on its recording's state:
//
//   {"finished":true,"mode":"ARCADE","level":0,"venue":1,"score":42,"coins":7,"goals":9,
//    "shots":10,"bot":false,"frames":3600,"hash":"9f3c0a5e1d2b7c48","version":"0.1.0"}
//
// mode: a single-player mode's name (SingleTypeName) or "CLASSIC" for a classic match; level:
// the journey level played (0: none); venue: the match scene's venue, 1 to 5. A replay that
// finished no game prints "finished":false and zeros. A replay that ends on another state
// prints nothing (the run exits 4 with the reason); a file refused exits 2 with it.
#include <string>

#include "engine/app/app.h"

namespace game {

struct VerifiedGame {
  bool finished = false;
  std::string mode = "NONE";
  int level = 0;
  int venue = 0;
  int score = 0;
  int coins = 0;
  int goals = 0;
  int shots = 0;
};

class VerifyResult {
 public:
  /// The last game finished in this run.
  static const VerifiedGame& Last();
  /// The JSON line for `game` at the end `end`.
  static std::string Line(const VerifiedGame& game, const engine::ReplayEnd& end);
};

}  // namespace game
