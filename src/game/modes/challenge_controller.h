#pragma once
// ChallengeController: a ladder of timed stages. Every stage gives the full clock and a target
// total; the score is carried from stage to stage, so each target is a total to reach. A passed
// stage pays the coins of that stage alone and leads to the next; a missed one may be retried
// (a video or cash) with the total kept, or the player goes back to the last checkpoint.
// Passing stage 4, 9, 14 ... saves a checkpoint ("CD_Level", "CD_Score"), so a later visit
// starts at 5, 10, 15 ... with the total of then.
//
// Targets: the table's stages 1..n, then 250 more for every stage after n. A checkpoint read
// from the store is taken only as far as it makes sense: a negative, non-checkpoint or absurdly
// high stage falls back to the checkpoint at or below it (at most kMaxStage), a score to 0 ...
// kMaxCarriedScore; one log line for each.
#include <vector>

#include "game/modes/single_model_controller.h"
#include "game/player/global_data.h"

namespace game {

enum class ChallengeState { NEW = 0, CONTINUE = 1, SUCCESS = 2, FAILED = 3 };

class ChallengeController : public SingleModelController {
 public:
  static constexpr int kMaxStage = 999;
  static constexpr int kStepAfterTable = 250;
  /// The most a checkpoint can carry: far above any stage's target (the last one is about
  /// 250,000), far below where a score could wrap.
  static constexpr int kMaxCarriedScore = 100000000;

  // ---- scene data ----
  /// Target totals of stages 1 to n (the table's when empty).
  std::vector<int> _challengeLevelScores;
  engine::Ref<engine::ui::Animator> _challengeMenu;
  engine::Ref<engine::ui::Text> _targetText;

  // ---- state ----
  int _targetScore = 0;
  int _currentLevel = 1;
  ChallengeProgress _progress;
  ChallengeState _state = ChallengeState::NEW;
  /// Coins paid since the ladder was started from its checkpoint (for the run's log line).
  int _runCoins = 0;

  int TargetScore() const { return _targetScore; }
  void SetTargetScore(int v);
  ChallengeState State() const { return _state; }

  int GetTarget(int level) const;
  void StartLevel();
  void NextLevel();
  void RetryLevel() { StartLevel(); }
  void ReturnLevel() { StartGame(); }
  void ResetProgress();
  void ResetLevel();
  void Init();
  /// A retry paid with a watched video (what the host's answer leads to); only after a miss.
  void RetryByVideo() {
    if (_state == ChallengeState::FAILED) Relive(0, true);
  }
  /// A retry for cash: too little cash changes nothing (returns false).
  bool RetryByCash();

  /// A checkpoint as read from the store, made safe (see above).
  static ChallengeProgress Clamp(ChallengeProgress p);
  /// A passed stage in the saves, one transaction: the checkpoint when the stage is one
  /// (`checkpoint` not null), the record when `score` beats it, and `reward` coins.
  static void SavePass(int score, const ChallengeProgress* checkpoint, int reward);

  /// The challenge panel is open between stages.
  bool WaitsForPlayer() const override { return _onPanel; }

  void Start() override;
  void StartGame() override;
  void Relive(int extra, bool isVideo) override;

 protected:
  void OnGoal(GoalType type) override;
  void OnFail() override;
  void TimeOutDoSomething() override;

 private:
  bool _onPanel = false;
};

}  // namespace game
