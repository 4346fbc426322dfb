/*
 * Shows the win and hands on to the next scene. OnEnable picks one of two faces: a level shows the
 * amount the controller holds in levelBonus and sends coins flying, a mission shows the reward
 * waiting in the list. It then asks for an interstitial or, after some levels, starts the delayed
 * rating question. Next and GoMenu ask the controller again which kind of game it was and leave
 * through GameSceneManager.
 */
#include "game/screens/progress/mission_succeed.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/flow/game_scene_manager.h"
#include "game/modes/single_model_controller.h"
#include "game/panels/coins_animate.h"
#include "game/panels/style.h"
#include "game/panels/wire.h"
#include "game/player/global_data.h"
#include "game/progress/level.h"
#include "game/progress/task.h"
#include "game/screens/progress/result_card.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

MissionSucceed* MissionSucceed::Build(Object* parent) {
  Object* base = style::MakeDialogBase(parent, "MissionSucceed", {540, 600});
  style::MakePanelAnimator(base);
  Object* frame = base->Find("Frame");
  auto* panel = base->AddComponent<MissionSucceed>();
  // Takes the default picture size and no label. The description ends at 135 + 110 = 245, so the
  // row at 262 clears it by 17.
  const ResultCard card = ResultCard::Make(frame, {engine::Tr("mission_succeed.success"), style::kGold, engine::Tr("mission_succeed.target_reached"), -262});
  panel->_titleText = card.title;
  panel->_descText = card.desc;
  panel->_rewardImage = card.rewardImage;
  panel->_rewardText = card.rewardText;
  ui::Button* next = Wire(style::MakeButton(frame, "NextBtn", style::ButtonKind::Primary, engine::Tr("mission_succeed.next")),
                          panel, &MissionSucceed::Next);
  ui::RectTransform::Of(next->GetObject())->Place({0.5f, 0}, {300, 80}, {0, 140});
  ui::Button* menu = Wire(style::MakeButton(frame, "MenuBtn", style::ButtonKind::Secondary, engine::Tr("mission_succeed.menu")),
                          panel, &MissionSucceed::GoMenu);
  ui::RectTransform::Of(menu->GetObject())->Place({0.5f, 0}, {300, 80}, {0, 45});
  // On a landscape window: the outcome on the left, the buttons on the right.
  style::WideCard(frame, {960, 420}, {-220, 0}, {250, 100});
  base->SetActive(false);
  return panel;
}

void MissionSucceed::OnEnable() {
  if (GameSoundController::share) GameSoundController::share->PlayLevelPassed();
  SingleModelController* c = SingleModelController::Current();
  _level = c ? c->GetCurrentLevel() : nullptr;
  // A missing controller also leaves _level null and returns in this branch, so the code after it
  // may use c without a test.
  if (!_level) {
    const TaskProfile* task = c ? c->GetCurrentTask() : nullptr;
    if (task) {
      if (ui::Text* t = _descText.Get()) t->SetText(task->Describe() + engine::Tr("mission_succeed.collect_the_reward_in_the"));
      if (ui::Text* t = _rewardText.Get()) t->SetText(engine::Str("+", task->bonusCount));
      // Whatever is neither Cash nor Xp gets the coin picture.
      const char* sprite = task->bonusType == TaskBonusType::Cash ? "cash" : task->bonusType == TaskBonusType::Xp ? "star" : "coin";
      if (ui::Image* img = _rewardImage.Get()) img->SetSprite(ui::Sprites::Get(sprite));
    }
    // Outside the task test, so the interstitial is asked for even when there is no task to show.
    if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(1);
    return;
  }
  // The controller's recorded amount is used because BonusNow tells what a further pass would pay,
  // which can be less once the level is passed.
  if (ui::Text* t = _rewardText.Get()) t->SetText(engine::Str("+", c->levelBonus));
  // The first argument picks the money: 0 for coins, 1 for cash in the mission list. The flight
  // starts at the amount, or at the panel if the text is gone; a bonus of 0 starts none.
  if (c->levelBonus > 0) CoinsAnimate::Pay(0, _rewardText.Get() ? _rewardText->GetObject() : GetObject());
  if (ui::Image* img = _rewardImage.Get())
    img->SetSprite(ui::Sprites::Get(_level->bonusType == LevelBonusType::Coin ? "coin" : "star"));
  if (ui::Text* t = _descText.Get()) t->SetText(_level->Describe());
  // Without GlobalData the player counts as not having rated.
  const bool rated = GlobalData::share && GlobalData::share->IsRate();
  // One or the other, not both: level 7 gives 7 % 5 = 2 and the interstitial, level 10 gives 0 and
  // the rating question.
  if (rated || _level->id % 5 != 0) {
    if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(1);
  } else {
    StartRoutine(ShowRate());
  }
}

engine::Routine MissionSucceed::ShowRate() {
  co_await engine::WaitForSeconds(0.8f);
  // The Ref is read after the wait, so a dialog destroyed in the meantime is simply not shown.
  if (Object* dialog = rateDialog.Get()) dialog->SetActive(true);
}

void MissionSucceed::GoMenu() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GameSceneManager* scenes = engine::Share<GameSceneManager>::Need();
  if (!scenes) return;
  // Only a controller without a level leads to the missions. No controller at all goes to the map,
  // with the -1, -1 that LevelScene takes for a plain entry.
  if (SingleModelController::Current() && !SingleModelController::Current()->GetCurrentLevel()) scenes->GotoMainMenuScene(MenuType::Missions);
  else scenes->GotoLevelScene(-1, -1);
}

void MissionSucceed::Next() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  SingleModelController* c = SingleModelController::Current();
  GameSceneManager* scenes = engine::Share<GameSceneManager>::Need();
  if (!scenes || !c) return;
  // For level 12 this passes 12, -1: the map knows where the player comes from, and LevelScene
  // does not count the entry as plain.
  if (const LevelProfile* level = c->GetCurrentLevel()) scenes->GotoLevelScene(level->id, -1);
  else scenes->GotoMainMenuScene(MenuType::Missions);
}

}  // namespace game
