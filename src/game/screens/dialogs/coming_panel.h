#pragma once
// ComingPanel: the stand-in of a screen whose content arrives later: its real name as the
// title, its picture, a line on what it will hold and "Coming soon", and a back button to the
// panel it was opened from. The screen that replaces it keeps the panel's object name.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/animator.h"

namespace engine {
class Object;
}

namespace game {

class PanelManager;

class ComingPanel : public engine::Component {
 public:
  static constexpr const char* kComing = "coming_panel.coming_soon";  // catalogue id

  /// Scene data: the panel stack and the panel the back button returns to.
  engine::Ref<PanelManager> _menuManager;
  engine::Ref<engine::ui::Animator> _backTo;

  /// A main panel named `name` under `parent` (inactive), titled `title`, with the picture
  /// `icon` and `what` (what the screen will hold) above "Coming soon".
  static ComingPanel* Build(engine::Object* parent, std::string name, std::string title, std::string_view icon,
                            std::string what);

  void BackBtnCallback();
};

}  // namespace game
