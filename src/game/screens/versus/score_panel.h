#pragma once
// ScorePanel (versus): the final score card: a title by the result (the player's win, or
// anything else), the two scores side by side with the winner's in the win colour, for `_delay`
// seconds; then it opens its follow-up panel (the match's result screen). The scores are read
// from the running versus controller each time the card shows, and SetScore sets them too.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/ui/animator.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PanelManager;

class ScorePanel : public engine::Component {
 public:
  static constexpr const char* kWinTitle = "score_panel.you_win";  // catalogue id
  static constexpr const char* kOtherTitle = "score_panel.nice_try";  // catalogue id

  engine::Ref<engine::ui::Text> _playerScoreText, _competitorScoreText;
  engine::Ref<PanelManager> _menuManager;
  /// The follow-up panel, opened `_delay` seconds after the card shows.
  engine::Ref<engine::ui::Animator> _nextPanel;
  /// The title's ribbon and words; its two looks: [0] the player won, [1] otherwise.
  engine::Ref<engine::ui::Image> _title;
  engine::Ref<engine::ui::Text> _titleText;
  std::array<std::string, 2> _titleSprites = {kWinTitle, kOtherTitle};
  engine::Color _winColor = engine::Color::Hex(0xffd34d);
  float _delay = 3;

  /// A panel "ScorePanel" under `parent` (inactive).
  static ScorePanel* Build(engine::Object* parent);
  /// The player's and the competitor's final scores: the player's in the win colour only when
  /// it is higher; a draw or a loss gives the competitor's the win colour.
  void SetScore(int player, int competitor);
  void OnEnable() override;

 private:
  engine::Routine Follow();
};

}  // namespace game
