#pragma once
// MessageDialog: a short message that slides in and goes by itself. Made from the template
// "Prefabs/MessageDialog" (Create). When it starts its frame glides to the middle in 0.5 s
// (real time: it slides even in a paused game), then after one second at normal speed (a wait
// of the time scale's worth of game seconds) the dialog destroys itself.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class Object;
}

namespace game {

class MessageDialog : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/MessageDialog";

  /// The dialog's frame; it starts above the middle and slides down to it.
  engine::Ref<engine::ui::Image> dialog;
  engine::Ref<engine::ui::Text> message;

  static MessageDialog* Create(engine::Object* parent, const std::string& content);

  void SetContent(const std::string& content);
  void Start() override;

 private:
  engine::Routine DestroyLater();
};

}  // namespace game
