/*
 * Shows a lost level or mission and routes the ways out of it. OnEnable asks the controller for
 * both: a level, when there is one, decides the text and the reward row, otherwise the task does.
 * Retry goes back through the controller, while Home and Skip leave through the scene manager,
 * Skip only once TaskManager has accepted it.
 */
#include "game/screens/progress/mission_failed.h"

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
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/panels/wire.h"
#include "game/player/global_data.h"
#include "game/progress/level.h"
#include "game/progress/task.h"
#include "game/screens/progress/result_card.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

// Looked up at each use and not stored, so every handler works with the present controller and has
// to allow for null.
SingleModelController* MissionFailed::Controller() { return SingleModelController::Current(); }

MissionFailed* MissionFailed::Build(Object* parent) {
  Object* base = style::MakeDialogBase(parent, "MissionFailed", {540, 660});
  style::MakePanelAnimator(base);
  Object* frame = base->Find("Frame");
  auto* panel = base->AddComponent<MissionFailed>();
  // The row starts at 262 and is 48 high, so it ends at 310, just over the note line placed at
  // 316.
  const ResultCard card = ResultCard::Make(frame, {engine::Tr("mission_failed.failed"), style::kClose, engine::Tr("mission_failed.target_missed"), -262, 48, 4});
  panel->_descText = card.desc;
  panel->_rewardImage = card.rewardImage;
  panel->_rewardText = card.rewardText;
  panel->_noteText = style::MakeBody(frame, "Note", "", {460, 36}, style::kSmallSize, style::kTextDim);
  ui::RectTransform::Of(panel->_noteText->GetObject())->Place({0.5f, 1}, {460, 36}, {0, -316});
  ui::Button* retry = Wire(style::MakeButton(frame, "RetryBtn", style::ButtonKind::Primary, engine::Tr("mission_failed.retry")),
                           panel, &MissionFailed::Retry);
  // The three buttons stand 85 apart and are 76 high, which leaves 9 units between neighbours: 50
  // + 76 = 126, and the next starts at 135.
  ui::RectTransform::Of(retry->GetObject())->Place({0.5f, 0}, {300, 76}, {0, 220});
  ui::Button* skip = Wire(style::MakeButton(frame, "SkipBtn", style::ButtonKind::Secondary, engine::Tr("mission_failed.skip")),
                          panel, &MissionFailed::Skip);
  ui::RectTransform::Of(skip->GetObject())->Place({0.5f, 0}, {300, 76}, {0, 135});
  panel->_skipButton = skip->GetObject();
  ui::Button* home = Wire(style::MakeButton(frame, "HomeBtn", style::ButtonKind::Secondary, engine::Tr("mission_failed.home")),
                          panel, &MissionFailed::Home);
  ui::RectTransform::Of(home->GetObject())->Place({0.5f, 0}, {300, 76}, {0, 50});
  // On a landscape window: the outcome on the left, the buttons on the right.
  style::WideCard(frame, {960, 440}, {-220, 0}, {250, 60});
  base->SetActive(false);
  return panel;
}

void MissionFailed::OnEnable() {
  if (GameSoundController::share) GameSoundController::share->PlayLevelFailed();
  if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(2);
  SingleModelController* c = Controller();
  _level = c ? c->GetCurrentLevel() : nullptr;
  const TaskProfile* task = c ? c->GetCurrentTask() : nullptr;
  // The panel is shown again and again, so a refusal written by Skip last time has to be wiped.
  if (ui::Text* t = _noteText.Get()) t->SetText("");
  // This depends on the task alone: without one, or with one already settled, there is nothing to
  // skip and the button is hidden.
  if (Object* skip = _skipButton.Get()) skip->SetActive(task && !task->Settled());
  if (!_level) {
    if (task) {
      if (ui::Text* t = _descText.Get()) t->SetText(task->Describe());
      // For a mission the reward row carries the price of skipping, not the reward. That is why
      // the picture is a coin whatever the task's bonus type.
      if (ui::Text* t = _rewardText.Get()) t->SetText(engine::Str(engine::Tr("mission_failed.skip_2"), TaskManager::SkipCost(*task)));
      if (ui::Image* img = _rewardImage.Get()) img->SetSprite(ui::Sprites::Get("coin"));
    }
    return;
  }
  // BonusNow is what a pass would pay at this moment, not the full first-pass amount of the
  // briefing.
  if (ui::Text* t = _rewardText.Get()) t->SetText(engine::Str(_level->BonusNow()));
  if (ui::Text* t = _descText.Get()) t->SetText(_level->Describe());
  if (ui::Image* img = _rewardImage.Get())
    img->SetSprite(ui::Sprites::Get(_level->bonusType == LevelBonusType::Coin ? "coin" : "star"));
}

void MissionFailed::Home() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

void MissionFailed::Retry() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  SingleModelController* c = Controller();
  if (!c) return;
  // Closed only once a controller is found. Without one the panel stays open, and the player still
  // has the other buttons.
  if (PanelManager* m = _panelManager.Get()) m->CloseCurrentSubPanel();
  c->Retry(2);
}

bool MissionFailed::Skip() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  SingleModelController* c = Controller();
  const TaskProfile* task = c ? c->GetCurrentTask() : nullptr;
  // Tested again at click time, since the button's visibility was settled when the panel opened. A
  // second click after a successful skip ends here and pays nothing more.
  if (!task || task->Settled()) return false;
  // Settled without its reward, as the mission list's skip.
  if (!TaskManager::Skip(*task)) {
    // A refused skip keeps the panel open, with the price leading the note, so the player can
    // still retry or go home.
    if (ui::Text* t = _noteText.Get()) t->SetText(engine::Str(TaskManager::SkipCost(*task), engine::Tr("mission_failed.coins_are_needed_to_skip")));
    return false;
  }
  engine::Log::Line(engine::Str("mission ", task->id, " skipped for ", TaskManager::SkipCost(*task), " coins"));
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Missions);
  // True reports the skip itself, and is returned even if there was no scene manager to change the
  // scene.
  return true;
}

}  // namespace game
