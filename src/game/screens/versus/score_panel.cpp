/*
 * Shows the final scores of a versus match and then moves on to the next panel. OnEnable reads
 * both scores from the running controller, passes them to SetScore for the texts and colours, and
 * starts the Follow routine that waits and opens the next panel. Build makes the widgets only:
 * `_menuManager` and `_nextPanel` must be assigned by the owner before the card is shown. The text
 * handles are tested at each use, so a missing widget is skipped.
 */
#include "game/screens/versus/score_panel.h"

#include "engine/core/messages.h"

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
using engine::Object;
using engine::Vector2;

ScorePanel* ScorePanel::Build(Object* parent) {
  ui::Animator* anim = style::MakeMainPanel(parent, "ScorePanel");
  Object* frame = style::MakeFrame(anim->GetObject(), "Frame", {560, 440})->GetObject();
  auto* panel = anim->GetObject()->AddComponent<ScorePanel>();
  ui::Image* ribbon = style::MakeCard(frame, "Title", {380, 80}, style::kPrimary);
  ui::RectTransform::Of(ribbon->GetObject())->Place({0.5f, 1}, {380, 80}, {0, -36});
  ribbon->SetRaycastTarget(false);
  panel->_title = ribbon;
  ui::Text* title = style::MakeTitle(ribbon->GetObject(), "Text", engine::Tr(kWinTitle), {360, 70}, style::kHeadingSize);
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 0.5f}, {360, 70}, {0, 0});
  panel->_titleText = title;
  style::MakeBody(frame, "Caption", engine::Tr("score_panel.final_score"), {300, 36}, style::kBodySize, style::kTextDim);
  ui::RectTransform::Of(frame->Find("Caption"))->Place({0.5f, 1}, {300, 36}, {0, -136});

  // Makes one side's card and returns its score text. The cards are 230 wide and their positions
  // 256 apart (-128 and 128), which leaves a gap of 26 between them.
  auto side = [&](const char* card, const std::string& label, float x, engine::Color plate) {
    ui::Image* c = style::MakeCard(frame, card, {230, 200}, plate);
    ui::RectTransform::Of(c->GetObject())->Place({0.5f, 0}, {230, 200}, {x, 40});
    c->SetRaycastTarget(false);
    ui::Text* name = style::MakeBody(c->GetObject(), "Label", label, {210, 36}, style::kBodySize, style::kTextDim);
    ui::RectTransform::Of(name->GetObject())->Place({0.5f, 1}, {210, 36}, {0, -18});
    ui::Text* score = style::MakeTitle(c->GetObject(), "Score", "0", {210, 100}, 80);
    ui::RectTransform::Of(score->GetObject())->Place({0.5f, 0}, {210, 100}, {0, 24});
    return score;
  };
  panel->_playerScoreText = side("Player", engine::Tr("score_panel.you"), 128, engine::Color::Hex(0x2f5d8c));
  panel->_competitorScoreText = side("Competitor", engine::Tr("score_panel.opponent"), -128, style::kCard);
  return panel;
}

void ScorePanel::SetScore(int player, int competitor) {
  // A draw counts as not won: 20 to 20 gives false, so the title, the ribbon and the highlighted
  // score are the same as after a loss.
  const bool won = competitor < player;
  // The array holds catalogue ids, not pictures, and Tr turns the chosen one into words. With 21
  // to 18 the index is 0, the winning title.
  if (ui::Text* t = _titleText.Get()) t->SetText(engine::Tr(_titleSprites[won ? 0 : 1]));
  if (ui::Image* ribbon = _title.Get()) ribbon->SetColor(won ? style::kPrimary : style::kSecondary);
  if (ui::Text* t = _playerScoreText.Get()) {
    t->SetText(ui::FormatN0(player));
    t->SetColor(won ? _winColor : style::kText);
  }
  if (ui::Text* t = _competitorScoreText.Get()) {
    t->SetText(ui::FormatN0(competitor));
    t->SetColor(won ? style::kText : _winColor);
  }
}

void ScorePanel::OnEnable() {
  // The cast gives null when no controller is running or it is of another kind; the card then
  // keeps the scores it last had.
  if (auto* match = dynamic_cast<MultiModelController*>(GameController::share))
    SetScore(match->Player().Score(), match->Competitor().Score());
  StartRoutine(Follow());
}

engine::Routine ScorePanel::Follow() {
  co_await engine::WaitForSeconds(_delay);
  // Both handles are read only after the wait, so the panel opened is the one assigned at that
  // moment.
  if (PanelManager* m = _menuManager.Get()) m->OpenPanel(_nextPanel.Get());
}

}  // namespace game
