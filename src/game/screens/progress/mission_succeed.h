#pragma once
// MissionSucceed: the success panel of a mission or a journey level, opened by the
// single-player controller as a sub-panel. A level shows its description and the coins just
// paid (the full bonus on a first pass, a tenth after); every fifth level, until the player has
// rated the game, it asks for a rating 0.8 s later instead of the interstitial. NEXT goes to the
// map coming from this level (the marker moves on after a first pass); MENU to the map plainly.
// A mission shows its description and its reward, collected from the mission list.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Animator;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class LevelProfile;

class MissionSucceed : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _descText, _rewardText, _titleText;
  engine::Ref<engine::ui::Image> _rewardImage;
  engine::Ref<engine::Object> rateDialog;
  const LevelProfile* _level = nullptr;

  /// The panel "MissionSucceed" under `parent` (inactive).
  static MissionSucceed* Build(engine::Object* parent);

  void OnEnable() override;
  void GoMenu();
  void Next();

 private:
  engine::Routine ShowRate();
};

}  // namespace game
