/*
 * Shows a passing message that needs no input. Create instantiates the template registered by
 * Build and sets the text; Start slides the frame in, and the end of that slide starts the
 * DestroyLater routine, which removes the whole object.
 */
#include "game/screens/dialogs/message_dialog.h"

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/panels/style.h"

namespace game {
namespace {
namespace ui = engine::ui;
constexpr float kSlideFrom = 260;  // design units above the middle

engine::Object* Build(engine::Scene& scene, engine::Object* parent) {
  (void)scene;
  engine::Object* root = ui::CreateUIObject(parent, "MessageDialog");
  ui::RectTransform::Of(root)->Stretch();
  auto* md = root->AddComponent<MessageDialog>();
  ui::Image* frame = style::MakeFrame(root, "Dialog", {520, 150});
  // The starting point of the slide; Start moves the frame from here to {0, 0}.
  ui::RectTransform::Of(frame->GetObject())->SetAnchoredPosition({0, kSlideFrom});
  md->dialog = frame;
  ui::Text* text = style::MakeBody(frame->GetObject(), "Message", "", {470, 110}, style::kBodySize, style::kText);
  md->message = text;
  return root;
}

HF_REGISTER_RESOURCE(MessageDialog::kPrefab, Build);
}  // namespace

MessageDialog* MessageDialog::Create(engine::Object* parent, const std::string& content) {
  engine::Object* o = engine::Resources::Instantiate(kPrefab, parent);
  MessageDialog* md = o ? o->GetComponent<MessageDialog>() : nullptr;
  if (md) md->SetContent(content);
  return md;
}

void MessageDialog::SetContent(const std::string& content) {
  if (message) message->SetText(content);
}

void MessageDialog::Start() {
  ui::Image* frame = dialog.Get();
  if (!frame) return;
  engine::Ref<MessageDialog> self(this);
  ui::TweenAnchorPos(ui::RectTransform::Of(frame->GetObject()), {0, 0}, 0.5f)
      .SetEase(engine::Ease::OutQuad)
      .SetRealTime()
      .OnComplete([self] {
        // The wait begins when the slide has ended, and only if the dialog still exists then.
        if (MessageDialog* md = self.Get()) md->StartRoutine(md->DestroyLater());
      });
}

engine::Routine MessageDialog::DestroyLater() {
  // The scale is read once, as the wait begins. At scale 0.5 the wait is 0.5 game seconds, which
  // pass at half speed and so last one real second.
  co_await engine::WaitForSeconds(engine::Time::TimeScale());
  GetObject()->Destroy();
}

}  // namespace game
