/*
 * Shows the number of the coming set and, after a pause, tells the match controller to start it.
 * Enabling the panel writes the text and starts the routine, so each showing leads to its own Play
 * call. Build leaves `_controller` unset: whoever makes the panel has to assign it before the
 * panel is shown, or the text says 1 and nothing starts.
 */
#include "game/screens/versus/cs_round_panel.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/panels/style.h"
#include "game/versus/championships_controller.h"

namespace game {
namespace ui = engine::ui;

CSRoundPanel* CSRoundPanel::Build(engine::Object* parent) {
  ui::Animator* anim = style::MakeMainPanel(parent, "Round");
  engine::Object* panel = anim->GetObject();
  auto* round = panel->AddComponent<CSRoundPanel>();
  ui::Image* band = style::MakeCard(panel, "Band", {560, 200}, engine::Color::Hex(0x10192f, 0.85f));
  ui::RectTransform::Of(band->GetObject())->SetAnchoredPosition({0, 80});
  // A band across both columns on a landscape window.
  style::ShiftWide(band->GetObject(), {0, 0}, {1280, 200});
  round->_roundText = style::MakeTitle(band->GetObject(), "RoundText", engine::Tr("cs_round_panel.round_1"), {520, 120}, 96, style::kAccent);
  round->_roundText->SetOutline(engine::Color::Hex(0x0b1020, 0.8f), 4);
  return round;
}

void CSRoundPanel::OnEnable() {
  ChampionshipsController* c = _controller.Get();
  if (ui::Text* t = _roundText.Get()) t->SetText(engine::Str(engine::Tr("cs_round_panel.round"), c ? c->Round() : 1));
  StartRoutine(Announce());
}

engine::Routine CSRoundPanel::Announce() {
  co_await engine::WaitForSecondsRealtime(kShowSeconds);
  // The controller is looked up again after the wait, because the handle may have emptied in the
  // meantime.
  if (ChampionshipsController* c = _controller.Get()) c->Play();
}

}  // namespace game
