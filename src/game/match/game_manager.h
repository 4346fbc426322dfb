#pragma once
// GameManager: the player's choice carried from the menus into the game scene: the kind of
// match, the single-player mode, the mission or journey level, the venue, and the journey
// passage the menu scene shows on its way back. A plain record on the persistent object,
// reached through `share`; menus write it, the game scene's controller creator reads it.
//
// When it starts it runs the daily video reset: on the first start of a local day (by WallClock)
// the video counters go back to 0 and "Video_Tomorrow" moves to the next midnight; a clock moved
// back before that date changes nothing.
#include "engine/core/component.h"
#include "engine/core/subscriptions.h"
#include "game/common/play_types.h"

namespace game {

// Authored records of the missions and the journey (their catalogues sit floors above).
class TaskProfile;
class LevelProfile;

class GameManager : public engine::Component {
 public:
  static inline GameManager* share = nullptr;
  engine::Share<GameManager> _shareSlot{this};

  /// Which kind of controller the next game scene creates.
  ControllerMode playMode = ControllerMode::None;
  /// Which single-player mode.
  SingleType singleModeType = SingleType::NONE;
  /// The mission being played, if any (an entry of the mission catalogue, which outlives it).
  const TaskProfile* currentTask = nullptr;
  /// The journey level being played, if any.
  const LevelProfile* currentLevel = nullptr;
  /// The level start panel spent an energy unit on the game of `currentLevel` now being
  /// played, so a first pass gives it back; a development start (`--level`) spends none and so
  /// gets none back.
  bool levelEnergySpent = false;
  /// The venue, 1 to 5: the game scene is "S" followed by it; the versus tables read it - 1.
  int sceneID = 1;
  /// The journey level the menu scene starts from and the one it moves to (-1: none; 0 from
  /// the tutorial: the current level opens at once).
  int fromLevel = -1;
  int toLevel = -1;
  /// The menu scene opens on the journey map (GotoLevelScene) rather than a menu.
  bool showJourney = false;

  void Start() override { ResetVideoTimes(); }
  /// The daily video reset (see above).
  /// The daily video reset: on a new day the video counters go to 0 once; a reset stored more
  /// than a day ahead is due. Returns whether it ran.
  static bool ResetVideoTimes();
  /// A plain single-player game of `type` at venue `venue`: no mission and no journey level, so
  /// the game runs on the mode's own limits and targets whatever was played before.
  void ChoosePlainGame(SingleType type, int venue);
};

}  // namespace game
