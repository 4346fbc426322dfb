#pragma once
// ModeBot: lets a single-player mode play by itself (`--mode M --scene S1 --bot`, the modes'
// benchmark). It swipes through a scripted input backend whenever the shooter's ball is ready
// and the game runs, with the human hand's errors (shot/human_hand.h) on the planned swipe, and
// a person's pause before each flick. At a relive offer it takes the video relive when the
// score is within a fifth of the mode's record (a player close to a best tries again) and
// declines otherwise; on the challenge panel it plays the next stage after a pass and, after a
// miss, goes back to the checkpoint. With `replay` it starts a new game after each one.
#include "engine/core/component.h"
#include "engine/input/scripted_input.h"
#include "game/modes/bot_input.h"
#include "game/shot/human_hand.h"

namespace game {

class SingleModelController;

class ModeBot : public engine::Component {
 public:
  /// Start a new game after each finished one.
  bool replay = true;
  /// Seconds a person waits before a flick, drawn uniformly.
  float waitMin = 0.4f, waitMax = 1.4f;
  HumanHand hand;

  /// Games the bot has seen end, and relive offers it took.
  int gamesEnded = 0;
  int relivesTaken = 0;

  engine::ScriptedInput& Script() { return _script; }

  ~ModeBot() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Restore();
  void Decide(SingleModelController& c);

  engine::ScriptedInput _script;
  BotInput _input;
  engine::InputBackend* _previous = nullptr;
  bool _installed = false;
  float _wait = -1;
  float _decideIn = -1;
};

}  // namespace game
