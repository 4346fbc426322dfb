#pragma once
// TextDialogPanel: one message shown until its button closes it. Made from the template
// "Prefabs/TextDialogPanel" (Create) and used once: whenever it is deactivated it destroys
// itself. A tap anywhere else on it does nothing (it does not close, and nothing under it
// hears the tap).
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

namespace engine {
class Object;
}

namespace game {

class TextDialogPanel : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  static constexpr const char* kPrefab = "Prefabs/TextDialogPanel";

  engine::Ref<engine::ui::Text> _tipsText;

  static TextDialogPanel* Create(engine::Object* parent, const std::string& text);

  void SetText(const std::string& text);
  /// Its button: the button sound, then the panel closes.
  void CloseDialog();

  void Start() override;
  void OnDisable() override;
  void OnPointerClick(engine::ui::PointerEventData& e) override { (void)e; }
};

}  // namespace game
