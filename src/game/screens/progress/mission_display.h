#pragma once
// MissionDisplay: the briefing of a journey level, shown over the in-game panel before each of
// the level's games (the single-player controller opens it in place of the countdown). It
// reads the level afresh each time: its description and the full first-pass bonus, and pauses
// the game under it; PLAY closes it, resumes and starts the countdown. Without a level it
// shows nothing of its own and pauses nothing.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MissionDisplay : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _titleText, _descText, _rewardText;
  engine::Ref<engine::ui::Image> _rewardImage;
  /// The reward icons: [0] a level whose bonus type is Coin, [1] any other.
  const char* _rewardSprite[2] = {"coin", "star"};

  /// The panel "MissionDisplay" under `parent` (inactive).
  static MissionDisplay* Build(engine::Object* parent);

  void OnEnable() override;
  void Play();
};

}  // namespace game
