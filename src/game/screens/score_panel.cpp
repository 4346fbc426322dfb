/*
 * Lays out the final-score view and runs it while it shows. Build keeps references to the two
 * number texts; OnEnable fills them through SetScore and starts Follow, which waits and then hands
 * over to the next panel. Build leaves _menuManager and _nextPanel unset, so they have to be bound
 * before the wait ends.
 */
#include "game/screens/score_panel.h"

#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/versus/multi_model_controller.h"

namespace game {
namespace ui = engine::ui;

ScorePanel* ScorePanel::Build(engine::Object* parent) {
  ui::Animator* anim = style::MakeMainPanel(parent, "ScorePanel");
  engine::Object* frame = style::MakeFrame(anim->GetObject(), "Frame", {540, 360})->GetObject();
  auto* panel = anim->GetObject()->AddComponent<ScorePanel>();
  auto text = [&](const char* name, const char* s, engine::Vector2 at, int size) {
    ui::Text* t = style::MakeTitle(frame, name, s, {240, 90}, size);
    ui::RectTransform::Of(t->GetObject())->Place({0.5f, 0.5f}, {240, 90}, at);
    return t;
  };
  text("Title", "FINAL SCORE", {0, 120}, style::kHeadingSize);
  text("YouLabel", "YOU", {-130, 40}, style::kBodySize);
  text("ThemLabel", "OPPONENT", {130, 40}, style::kBodySize);
  panel->_playerScoreText = text("PlayerScore", "0", {-130, -50}, 80);
  panel->_competitorScoreText = text("CompetitorScore", "0", {130, -50}, 80);
  return panel;
}

void ScorePanel::SetScore(int player, int competitor) {
  if (ui::Text* t = _playerScoreText.Get()) {
    t->SetText(ui::FormatN0(player));
    // The comparisons are strict: at 5 to 3 only the player's number is gold, at 3 to 3 neither
    // is. The plain colour is set as well, since an earlier call may have left gold.
    t->SetColor(player > competitor ? style::kGold : style::kText);
  }
  if (ui::Text* t = _competitorScoreText.Get()) {
    t->SetText(ui::FormatN0(competitor));
    t->SetColor(competitor > player ? style::kGold : style::kText);
  }
}

void ScorePanel::OnEnable() {
  // When the running controller is not a versus one, the cast gives null and the texts keep their
  // present numbers.
  if (auto* match = dynamic_cast<MultiModelController*>(GameController::share))
    SetScore(match->Player().Score(), match->Competitor().Score());
  StartRoutine(Follow());
}

engine::Routine ScorePanel::Follow() {
  co_await engine::WaitForSeconds(_delay);
  if (PanelManager* m = _menuManager.Get()) m->OpenPanel(_nextPanel.Get());
}

}  // namespace game
