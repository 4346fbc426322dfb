/*
 * Builds the pause dialog, hidden, with a title, a note and two buttons, and passes each press on
 * to the callback its owner has set.
 */
#include "game/screens/pause_panel.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/panels/style.h"

namespace game {
namespace ui = engine::ui;

PausePanel* PausePanel::Build(engine::Object* parent) {
  engine::Object* base = style::MakeDialogBase(parent, "Pause", {520, 420});
  style::MakePanelAnimator(base);
  base->SetActive(false);
  auto* panel = base->AddComponent<PausePanel>();
  engine::Object* frame = base->Find("Frame");
  ui::Text* title = style::MakeTitle(frame, "Title", "Paused", {480, 60});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {480, 60}, {0, -50});
  ui::Text* note = style::MakeBody(frame, "Note", "The match goes on.", {480, 40});
  ui::RectTransform::Of(note->GetObject())->Place({0.5f, 1}, {480, 40}, {0, -110});
  engine::Ref<PausePanel> self(panel);
  auto button = [&](const char* name, const char* label, style::ButtonKind kind, float y, bool resume) {
    ui::Button* b = style::MakeButton(frame, name, kind, label);
    ui::RectTransform::Of(b->GetObject())->Place({0.5f, 0.5f}, {300, 80}, {0, y});
    // The handler outlives Build, so it takes the handle and the flag by value; a press after the
    // panel is gone does nothing.
    b->onClick.Subscribe([self, resume] {
      PausePanel* p = self.Get();
      if (!p) return;
      // The callback is looked up at the press, so it may be set after Build. An empty one is
      // skipped, and hiding the panel is left to the callback.
      const auto& fn = resume ? p->onResume : p->onHome;
      if (fn) fn();
    });
  };
  button("ResumeBtn", "RESUME", style::ButtonKind::Primary, -10, true);
  button("HomeBtn", "HOME", style::ButtonKind::Secondary, -120, false);
  return panel;
}

}  // namespace game
