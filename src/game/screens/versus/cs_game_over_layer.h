#pragma once
// CSGameOverLayer: the result of a tournament tie ("VersusPlay/CSGameOver"), opened by the
// controller once a side has two sets: VICTORY or DEFEAT, each side's cups (one per set won),
// the sets won, and the score of every set (0 and 0 for a set not played). It writes the sets
// into the player's tie of the bracket, and 3 s later moves the bracket on and goes back to the
// tournament page, which shows the bracket again.
#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ChampionshipsController;

/// One side's result block.
struct CSOverInfo {
  engine::Ref<engine::Object> _winTag;
  engine::Ref<engine::Object> _winRect;
  engine::Ref<engine::ui::Image> _headImage;
  engine::Ref<engine::ui::Text> _nameText;
  std::array<engine::Ref<engine::ui::Image>, 3> _cupImage;
};

/// One set's score line.
struct ScoreBar {
  engine::Ref<engine::ui::Text> playerScoreText;
  engine::Ref<engine::ui::Text> competitorScoreText;
};

class CSGameOverLayer : public engine::Component {
 public:
  static constexpr float kBackSeconds = 3;

  // ---- scene data ----
  engine::Ref<ChampionshipsController> _controller;
  engine::Ref<engine::ui::Text> _resultTag;
  engine::ui::Sprite _cupSprite;
  /// Each side's set count.
  engine::Ref<engine::ui::Text> _playerWin, _competitorWin;
  CSOverInfo _player, _competitor;
  std::array<ScoreBar, 3> _scoreBars;

  /// The panel under `parent` (inactive).
  static CSGameOverLayer* Build(engine::Object* parent);

  void OnEnable() override;
  /// Sets won by the player and by the computer, as this visit counted them.
  int PlayerSets() const { return _i; }
  int CompetitorSets() const { return _j; }

 private:
  engine::Routine BackToBracket();
  int _i = 0, _j = 0;
};

}  // namespace game
