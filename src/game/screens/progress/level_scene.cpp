/*
 * Latches the entry request in Awake and decides in Start, where a missing manager, SDK, reward
 * core or object reference leaves the reward center as it is.
 */
#include "game/screens/progress/level_scene.h"

#include "engine/core/object.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/economy/reward_core.h"
#include "game/match/game_manager.h"

namespace game {

void LevelScene::Awake() {
  const GameManager* m = engine::Share<GameManager>::Need();
  // In both fields -1 stands for no level.
  _plainJourney = m && m->showJourney && m->fromLevel == -1 && m->toLevel == -1;
}

void LevelScene::Start() {
  if (!_plainJourney) return;
  const bool video = GameSDKManager::share && GameSDKManager::share->HasVideo();
  const bool left = RewardCore::share && !RewardCore::share->isGetAllTodayReward();
  engine::Object* center = rewardCenter.Get();
  if (!video || !left || !center) return;
  center->SetActive(true);
}

}  // namespace game
