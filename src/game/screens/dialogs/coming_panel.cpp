/*
 * Assembles a simple placeholder screen from the caller's texts and picture, and connects its back
 * button to the panel stack. Build creates the panel but leaves _menuManager and _backTo unset;
 * whoever builds the screen fills them in before the back button is used.
 */
#include "game/screens/dialogs/coming_panel.h"

#include "engine/core/messages.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"

namespace game {
namespace ui = engine::ui;

// The title and the description are shown just as passed in, so the caller translates them first;
// the labels made here are looked up in the catalogue.
ComingPanel* ComingPanel::Build(engine::Object* parent, std::string name, std::string title, std::string_view icon,
                                std::string what) {
  ui::Animator* anim = style::MakeMainPanel(parent, std::move(name));
  engine::Object* panel = anim->GetObject();
  auto* coming = panel->AddComponent<ComingPanel>();
  ui::Text* heading = style::MakeTitle(panel, "Title", std::move(title), {560, 70});
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {560, 70}, {0, -style::kMoneyBarHeight - 40});

  ui::Image* frame = style::MakeFrame(panel, "Body", {560, 520});
  ui::RectTransform::Of(frame->GetObject())->SetAnchoredPosition({0, 10});
  ui::Image* picture = style::MakeIcon(frame->GetObject(), "Icon", icon, 150);
  ui::RectTransform::Of(picture->GetObject())->Place({0.5f, 1}, {150, 150}, {0, -56});
  ui::Text* text = style::MakeBody(frame->GetObject(), "What", std::move(what), {480, 150});
  ui::RectTransform::Of(text->GetObject())->Place({0.5f, 1}, {480, 150}, {0, -226});
  ui::Text* soon = style::MakeTitle(frame->GetObject(), "Coming", engine::Tr(kComing), {480, 60}, style::kHeadingSize - 6, style::kGold);
  ui::RectTransform::Of(soon->GetObject())->Place({0.5f, 0}, {480, 60}, {0, 50});

  ui::Button* back = style::MakeButton(panel, "BackBtn", style::ButtonKind::Secondary, engine::Tr("coming_panel.back"));
  ui::RectTransform::Of(back->GetObject())->Place({0.5f, 0}, {300, 80}, {0, 60});
  // The handler keeps a Ref and checks it at each click, so it does nothing once the panel is
  // gone.
  engine::Ref<ComingPanel> self(coming);
  back->onClick.Subscribe([self] {
    if (ComingPanel* c = self.Get()) c->BackBtnCallback();
  });
  return coming;
}

void ComingPanel::BackBtnCallback() {
  PanelManager* manager = _menuManager.Get();
  // With no manager set, the button neither sounds nor leaves the screen.
  if (!manager) return;
  manager->ButtonClick();
  manager->OpenPanel(_backTo.Get());
}

}  // namespace game
