/*
 * Builds the in-play target card and keeps it in step with the current journey level. Build makes
 * the root with a hidden frame inside; OnEnable subscribes to the controller's start and progress
 * events and catches up with a level already running. InitWithLevel stores the level and shows the
 * frame, and RefreshTarget writes progress against that stored level's target.
 */
#include "game/screens/progress/level_target_panel.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/modes/single_model_controller.h"
#include "game/panels/style.h"
#include "game/progress/level.h"

namespace game {
namespace ui = engine::ui;

LevelTargetPanel* LevelTargetPanel::Build(engine::Object* parent) {
  // One line for the stage, one for what counts and how far it is: a low card, so the
  // backboard under it stays in view.
  constexpr engine::Vector2 kCard{420, 96};
  engine::Object* root = ui::CreateUIObject(parent, "LevelTarget");
  ui::RectTransform::Of(root)->Place({0.5f, 1}, kCard, {0, -230});
  auto* panel = root->AddComponent<LevelTargetPanel>();
  engine::Object* frame = style::MakeCard(root, "Frame", kCard)->GetObject();
  frame->GetComponent<ui::Image>()->SetRaycastTarget(false);
  panel->_frame = frame;
  panel->levelNameText = style::MakeTitle(frame, "Stage", "", {400, 34}, style::kBodySize, style::kGold);
  ui::RectTransform::Of(panel->levelNameText->GetObject())->Place({0.5f, 1}, {400, 34}, {0, -10});
  panel->levelTargetDesText = style::MakeBody(frame, "Desc", "", {256, 40}, style::kSmallSize);
  panel->levelTargetDesText->SetAlignment(ui::TextAnchor::MiddleLeft);
  // Description and progress share one line: 18 + 256 ends at 274, and the progress box starts at
  // 420 - 18 - 120 = 282, so 8 units stay free between them.
  ui::RectTransform::Of(panel->levelTargetDesText->GetObject())->Place({0, 1}, {256, 40}, {18, -48});
  panel->levelTargetText = style::MakeTitle(frame, "Progress", "", {120, 40}, style::kHeadingSize - 8);
  panel->levelTargetText->SetAlignment(ui::TextAnchor::MiddleRight);
  ui::RectTransform::Of(panel->levelTargetText->GetObject())->Place({1, 1}, {120, 40}, {-18, -48});
  // Only the frame is hidden. The root stays active, so the listeners on it can still get the
  // start event that shows the card.
  frame->SetActive(false);
  return panel;
}

void LevelTargetPanel::OnEnable() {
  Listen(SingleModelController::EventLevelStart, &LevelTargetPanel::InitWithLevel);
  Listen(SingleModelController::EventLevelProgress, &LevelTargetPanel::RefreshTarget);
  // The game may have started while the in-game panel was closed.
  auto* c = SingleModelController::Current();
  if (const LevelProfile* level = c ? c->GetCurrentLevel() : nullptr) {
    InitWithLevel(*level);
    // InitWithLevel has just written 0, so the real progress is worked out from the controller and
    // written over it.
    RefreshTarget(CheckTarget(TargetOwner::Level, level->targetType, level->target, c->Progress()).progress);
  }
}

void LevelTargetPanel::InitWithLevel(const LevelProfile& pf) {
  // Keeps a pointer, not a copy: the profile must outlive its use here.
  _pf = &pf;
  if (engine::Object* f = _frame.Get()) f->SetActive(true);
  if (ui::Text* t = levelNameText.Get()) t->SetText(engine::Str(engine::Tr("level_target_panel.stage"), pf.id));
  if (ui::Text* t = levelTargetDesText.Get()) t->SetText(pf.Desc());
  RefreshTarget(0);
}

void LevelTargetPanel::RefreshTarget(int t) {
  if (!_pf) return;
  if (ui::Text* x = levelTargetText.Get()) x->SetText(engine::Str("<color=#fadd07>", t, "</color>/", _pf->target));
}

}  // namespace game
