/*
 * Makes a yes-or-no dialog from a template built in code and passes the answer on. Build is
 * registered under kPrefab, and Create instantiates that path, sets the question and returns the
 * component, to which the caller then adds its listeners. A dialog serves one question, because
 * disabling it destroys it.
 */
#include "game/screens/dialogs/confirm_dialog.h"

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
  engine::Object* root = style::MakeDialogBase(parent, "ConfirmDialog", {540, 380});
  auto* dialog = root->AddComponent<ConfirmDialog>();
  // The buttons and texts belong under the child "Frame" that MakeDialogBase provides; that name
  // must match.
  engine::Object* frame = root->Find("Frame");
  style::MakeTitle(frame, "Title", engine::Tr("confirm_dialog.confirm"), {460, 60});
  ui::RectTransform::Of(frame->Find("Title"))->Place({0.5f, 1}, {460, 60}, {0, -style::kPad});
  ui::Text* content = style::MakeBody(frame, "Content", "", {470, 150});
  ui::RectTransform::Of(content->GetObject())->Place({0.5f, 0.5f}, {470, 150}, {0, 20});
  dialog->_content = content;
  ui::Button* yes = style::MakeButton(frame, "ConfirmBtn", style::ButtonKind::Primary, engine::Tr("confirm_dialog.yes"), {210, 84});
  ui::RectTransform::Of(yes->GetObject())->Place({0.5f, 0}, {210, 84}, {120, style::kPad});
  engine::Ref<ConfirmDialog> self(dialog);
  yes->onClick.Subscribe([self] {
    if (ConfirmDialog* d = self.Get()) d->ConfirmCallback();
  });
  ui::Button* no = style::MakeButton(frame, "CancelBtn", style::ButtonKind::Secondary, engine::Tr("confirm_dialog.no"), {210, 84});
  ui::RectTransform::Of(no->GetObject())->Place({0.5f, 0}, {210, 84}, {-120, style::kPad});
  no->onClick.Subscribe([self] {
    if (ConfirmDialog* d = self.Get()) d->CancelCallBack();
  });
  return root;
}

HF_REGISTER_RESOURCE(ConfirmDialog::kPrefab, Build);
}  // namespace

ConfirmDialog* ConfirmDialog::Create(engine::Object* parent, const std::string& content) {
  engine::Object* o = engine::Resources::Instantiate(kPrefab, parent);
  // Null when the template yields no object or no ConfirmDialog, so callers have to check before
  // adding listeners.
  ConfirmDialog* dialog = o ? o->GetComponent<ConfirmDialog>() : nullptr;
  if (dialog) dialog->SetContent(content);
  return dialog;
}

void ConfirmDialog::SetContent(const std::string& content) {
  if (_content) _content->SetText(content);
}

void ConfirmDialog::ConfirmCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  // Without a listener the yes button only plays its sound, and the dialog stays up.
  if (_confirmListener) _confirmListener(GetObject());
}

void ConfirmDialog::CancelCallBack() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  // The listener may outlive this call's dialog: keep it before the dialog goes.
  Listener cancel = _cancelListener;
  // Deactivating runs OnDisable, which destroys the object, so the members are not touched
  // afterwards. The listener receives an object that is already inactive.
  engine::Object* o = GetObject();
  o->SetActive(false);
  if (cancel) cancel(o);
}

void ConfirmDialog::Start() {
  GetObject()->SetLocalPosition({0, 0, 0});
  GetObject()->SetLocalScale({1, 1, 1});
  if (auto* rect = engine::ui::RectTransform::Of(GetObject())) {
    rect->SetAnchoredPosition({0, 0});
    // With stretched anchors the size is added to the parent's: a parent 720 wide gives 724, 2
    // more on each side.
    rect->SetSizeDelta({4, 4});
  }
}

// Hiding a dialog to show it again later is therefore not possible; Create makes a fresh one.
void ConfirmDialog::OnDisable() { GetObject()->Destroy(); }

}  // namespace game
