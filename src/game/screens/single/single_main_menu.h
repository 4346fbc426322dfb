#pragma once
// SingleMainMenu: the in-game screen of a single-player game: the score with the fire meter,
// the clock (TIME_ATTACK, THREE_POINT, and the challenge with its target) or the balls left
// (the other modes), the three-point racks, the player's name, the pause button, the countdown
// and the floating score texts. When it starts it shows the counters of the chosen mode.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/animator.h"
#include "game/common/play_types.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class EnergyBar;
class PlusScoreText;

class SingleMainMenu : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<engine::Object> _timePanel, _ballPanel, _targetPanel, _threeBallPanel;
  engine::Ref<engine::ui::Text> _playerName;
  // The widgets the controller writes.
  engine::Ref<engine::ui::Text> _scoreText, _timeText, _ballText, _targetText, _threeBallText, _countDownText;
  engine::Ref<EnergyBar> _energyBar;
  engine::Ref<PlusScoreText> _plusScoreText;
  engine::Ref<engine::ui::Button> _pauseButton;

  /// The in-game panel "Main" under `parent` (a main panel, inactive).
  static SingleMainMenu* Build(engine::Object* parent);

  /// Which counters a mode shows.
  static bool ShowsClock(SingleType type);

  void Start() override;
};

}  // namespace game
