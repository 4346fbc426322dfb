#pragma once
// ScorePanel (versus): the two final scores side by side, the winner's in gold, for `_delay`
// seconds; then it opens its follow-up panel (the result screen of the classic match). The
// scores are read from the running versus controller each time the panel shows.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/animator.h"

namespace engine::ui {
class Text;
}

namespace game {

class PanelManager;

class ScorePanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _playerScoreText, _competitorScoreText;
  engine::Ref<PanelManager> _menuManager;
  engine::Ref<engine::ui::Animator> _nextPanel;
  float _delay = 3;

  /// A sub-panel "ScorePanel" under `parent` (inactive).
  static ScorePanel* Build(engine::Object* parent);
  void SetScore(int player, int competitor);
  void OnEnable() override;

 private:
  engine::Routine Follow();
};

}  // namespace game
