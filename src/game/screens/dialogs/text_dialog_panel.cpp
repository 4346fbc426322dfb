/*
 * Shows a text with a single OK button, for notices that need no answer. Create instantiates the
 * template that Build registers under kPrefab and sets the text. OK deactivates the object, which
 * leads to OnDisable and so to its destruction.
 */
#include "game/screens/dialogs/text_dialog_panel.h"

#include "engine/core/messages.h"

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/game_sound_controller.h"
#include "game/panels/style.h"

namespace game {
namespace {
namespace ui = engine::ui;

engine::Object* Build(engine::Scene& scene, engine::Object* parent) {
  (void)scene;
  engine::Object* root = style::MakeDialogBase(parent, "TextDialogPanel", {540, 440});
  auto* panel = root->AddComponent<TextDialogPanel>();
  engine::Object* frame = root->Find("Frame");
  ui::Text* tips = style::MakeBody(frame, "TipsText", "", {480, 260});
  ui::RectTransform::Of(tips->GetObject())->Place({0.5f, 1}, {480, 260}, {0, -style::kPad - 10});
  // Kept so that SetText can fill it; the template itself carries no text.
  panel->_tipsText = tips;
  ui::Button* ok = style::MakeButton(frame, "OkBtn", style::ButtonKind::Primary, engine::Tr("text_dialog_panel.ok"), {240, 84});
  ui::RectTransform::Of(ok->GetObject())->Place({0.5f, 0}, {240, 84}, {0, style::kPad});
  engine::Ref<TextDialogPanel> self(panel);
  ok->onClick.Subscribe([self] {
    if (TextDialogPanel* p = self.Get()) p->CloseDialog();
  });
  return root;
}

HF_REGISTER_RESOURCE(TextDialogPanel::kPrefab, Build);
}  // namespace

TextDialogPanel* TextDialogPanel::Create(engine::Object* parent, const std::string& text) {
  engine::Object* o = engine::Resources::Instantiate(kPrefab, parent);
  // Without an object or its component the result is null, and the text is not shown.
  TextDialogPanel* panel = o ? o->GetComponent<TextDialogPanel>() : nullptr;
  if (panel) panel->SetText(text);
  return panel;
}

void TextDialogPanel::SetText(const std::string& text) {
  if (_tipsText) _tipsText->SetText(text);
}

void TextDialogPanel::CloseDialog() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  // No separate destroy is needed here, since OnDisable does it for each way of closing.
  GetObject()->SetActive(false);
}

// Resets whatever placement the object got when instantiated; the size delta of 4 reaches 2 units
// past each edge of the parent.
void TextDialogPanel::Start() {
  GetObject()->SetLocalPosition({0, 0, 0});
  GetObject()->SetLocalScale({1, 1, 1});
  if (auto* rect = engine::ui::RectTransform::Of(GetObject())) {
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({4, 4});
  }
}

// The pointer from Create must not be kept for reuse after the dialog has closed.
void TextDialogPanel::OnDisable() { GetObject()->Destroy(); }

}  // namespace game
