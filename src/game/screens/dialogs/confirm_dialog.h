#pragma once
// ConfirmDialog: a yes-or-no question whose answer goes to the caller's listeners. Made from the
// template "Prefabs/ConfirmDialog" (Create) and used once: whenever it is deactivated it
// destroys itself.
//
// Yes (ConfirmCallback) tells the confirm listener the dialog's object and leaves the dialog up:
// the listener closes it (deactivates that object) when it is done. No (CancelCallBack) closes
// the dialog first, then tells the cancel listener.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace engine {
class Object;
}

namespace game {

class ConfirmDialog : public engine::Component {
 public:
  using Listener = std::function<void(engine::Object*)>;
  static constexpr const char* kPrefab = "Prefabs/ConfirmDialog";

  engine::Ref<engine::ui::Text> _content;
  Listener _confirmListener;
  Listener _cancelListener;

  /// A new dialog under `parent` (the screen's canvas), showing `content`.
  static ConfirmDialog* Create(engine::Object* parent, const std::string& content);

  void SetContent(const std::string& content);
  void AddConfirmListener(Listener listener) { _confirmListener = std::move(listener); }
  void AddCancelListener(Listener listener) { _cancelListener = std::move(listener); }
  /// The yes button.
  void ConfirmCallback();
  /// The no button.
  void CancelCallBack();

  /// Over the whole parent: local position 0, scale 1, 2 units past each edge.
  void Start() override;
  void OnDisable() override;
};

}  // namespace game
