/*
 * Builds the briefing dialog hidden and fills it on each enable from GameManager's current level,
 * then pauses the running controller. Its one button leads to Play, which reports BriefingDone and
 * leaves the rest to the controller; neither method closes the panel itself.
 */
#include "game/screens/progress/mission_display.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/match/game_manager.h"
#include "game/modes/single_model_controller.h"
#include "game/panels/style.h"
#include "game/progress/level.h"
#include "game/screens/progress/result_card.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

MissionDisplay* MissionDisplay::Build(Object* parent) {
  Object* base = style::MakeDialogBase(parent, "MissionDisplay", {540, 560});
  style::MakePanelAnimator(base);
  Object* frame = base->Find("Frame");
  auto* panel = base->AddComponent<MissionDisplay>();
  // The 56 and 0 repeat the defaults of Look, because the label after them can only be given by
  // position.
  const ResultCard card = ResultCard::Make(frame, {engine::Tr("mission_display.stage"), style::kGold, "", -294, 56, 0, engine::Tr("mission_display.first_pass")});
  panel->_titleText = card.title;
  panel->_descText = card.desc;
  panel->_rewardImage = card.rewardImage;
  panel->_rewardText = card.rewardText;
  ui::Button* play = style::MakeButton(frame, "PlayBtn", style::ButtonKind::Primary, engine::Tr("mission_display.play"));
  ui::RectTransform::Of(play->GetObject())->Place({0.5f, 0}, {300, 80}, {0, 50});
  // The click handler holds a Ref instead of the raw pointer, so a click that comes after the
  // panel is gone finds null and does nothing.
  engine::Ref<MissionDisplay> ref(panel);
  play->onClick.Subscribe([ref] {
    if (MissionDisplay* p = ref.Get()) p->Play();
  });
  base->SetActive(false);
  return panel;
}

void MissionDisplay::OnEnable() {
  const LevelProfile* level = engine::Share<GameManager>::Need() ? GameManager::share->currentLevel : nullptr;
  if (!level) return;
  if (GameSoundController::share) GameSoundController::share->PlayJump(0);
  if (ui::Text* t = _titleText.Get()) t->SetText(engine::Str(engine::Tr("mission_display.stage"), level->id));
  if (ui::Text* t = _descText.Get()) t->SetText(level->Describe());
  // FirstPassBonus fits the label over the reward. The failure panel shows BonusNow, so the two
  // amounts can differ for the same level.
  if (ui::Text* t = _rewardText.Get()) t->SetText(engine::Str(level->FirstPassBonus()));
  if (ui::Image* img = _rewardImage.Get())
    img->SetSprite(ui::Sprites::Get(_rewardSprite[level->bonusType == LevelBonusType::Coin ? 0 : 1]));
  // Comes after the early return, so a game without a level is not left paused with nothing to
  // resume it.
  if (SingleModelController* c = SingleModelController::Current()) c->Pause();
}

void MissionDisplay::Play() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (SingleModelController* c = SingleModelController::Current()) c->BriefingDone();
}

}  // namespace game
