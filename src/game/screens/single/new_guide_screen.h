#pragma once
// NewGuideScreen: the tutorial's layer over the court: the guide sentence on its card, the tap
// tip, the finger hint over the ball, the three ball pictures of the baskets asked for, the home
// and skip buttons, and the reward dialog with the bonus. The whole layer takes taps (the
// controller's GuideLayerClick); a swipe on it still reaches the shooter, which reads the
// pointer itself.
//
// Build makes it under the scene's canvas; Wire gives the controller its widgets and panels.
#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Animator;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class NewGuideController;
class PanelManager;
class PlusScoreText;

class NewGuideScreen : public engine::Component {
 public:
  engine::Ref<PanelManager> _panelManager;
  engine::Ref<engine::ui::Animator> _tipPanel, _rewardDialog;
  engine::Ref<engine::ui::Text> _guideText, _tipText, _coinText, _cashText;
  engine::Ref<engine::ui::Image> _finger;
  engine::Ref<engine::Object> _ballPanel;
  std::array<engine::Ref<engine::ui::Image>, 3> _ballImages;
  engine::Ref<PlusScoreText> _plusScoreText;
  /// The sentence's plate, shown while the sentence is.
  engine::Ref<engine::Object> _guideCard;

  /// The screen "NewGuide" under `canvas`.
  static NewGuideScreen* Build(engine::Object* canvas);
  /// Gives `controller` the widgets, the panels and what its buttons call.
  void Wire(NewGuideController& controller) const;

  void LateUpdate() override;
};

}  // namespace game
