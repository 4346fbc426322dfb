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
//
// A classic match adds "won" and its ghost: the player's shots in order, each with the frame it was
// thrown in, its verdict ("NORMAL", "CLEAR", "HOOP" or "miss") and the ball's path, a position
// (metres, world) every 4 frames from the release to the verdict, at most 150 of them:
//   "ghost":[{"frame":312,"verdict":"CLEAR","path":[[0,1.2,-3.5],...]},...]
#include <array>
#include <string>
#include <vector>

#include "engine/app/app.h"

namespace game {

struct GhostShot {
  long long frame = 0;
  std::string verdict;
  std::vector<std::array<float, 3>> path;
};

struct VerifiedGame {
  bool finished = false;
  std::string mode = "NONE";
  int level = 0;
  int venue = 0;
  int score = 0;
  int coins = 0;
  int goals = 0;
  int shots = 0;
  bool won = false;               ///< a classic match: the player won it
  std::vector<GhostShot> ghost;  ///< a classic match's player shots
};

class VerifyResult {
 public:
  /// The last game finished in this run.
  static const VerifiedGame& Last();
  /// The JSON line for `game` at the end `end`.
  static std::string Line(const VerifiedGame& game, const engine::ReplayEnd& end);
};

}  // namespace game
