#pragma once
// MissionFailed: the failure panel of a mission or a journey level. A level shows its
// description and the bonus it would pay now; RETRY opens the level start panel again (its
// close goes to the main menu). A mission shows its description; SKIP settles it at its skip
// price, as the mission list does, and pays nothing (too few coins: nothing happens but a line
// on the panel); RETRY plays the mission again. HOME goes to the main menu.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class LevelProfile;
class PanelManager;
class SingleModelController;
class TaskProfile;

class MissionFailed : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _descText, _rewardText, _noteText;
  engine::Ref<engine::ui::Image> _rewardImage;
  engine::Ref<engine::Object> _skipButton;
  engine::Ref<PanelManager> _panelManager;
  const LevelProfile* _level = nullptr;

  static MissionFailed* Build(engine::Object* parent);

  void OnEnable() override;
  void Home();
  void Retry();
  /// True when the mission was skipped (and the menu scene asked for).
  bool Skip();

 private:
  static SingleModelController* Controller();
};

}  // namespace game
