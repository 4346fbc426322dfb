#pragma once
// PlusScoreText: the floating label that rewards a goal: the points ("+3 pts!") with a
// description line over them ("PERFECT SHOT!" for a clean goal), both coloured by the goal
// kind. The controllers fill it and activate its object on each goal; activating it starts its
// animation, whose end calls AnimationComplete, which hides it again.
//
// Colours are indexed by the GoalType value: [0] NORMAL, [1] CLEAR, [2] HOOP. An index outside
// the list keeps the text's colour.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "game/common/shot_types.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class PlusScoreText : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::Text> _scoreText;
  engine::Ref<engine::ui::Text> _descText;
  std::vector<engine::Color> _colors;
  std::vector<engine::Color> _descColors;

  void SetScore(const std::string& content, int colorIndex);
  void SetDesc(const std::string& content, int colorIndex);
  /// Hides the label (the animation's end).
  void AnimationComplete();

  /// Fills and shows the label for a goal of `type` worth `points`: the description
  /// ("PERFECT SHOT!" for CLEAR, else empty) unless `withDesc` is false, then "+p pts!".
  void Show(GoalType type, int points, bool withDesc = true);

  /// A label under `parent` (a canvas or a widget in one), centred at `anchoredPosition` from
  /// the parent's centre, with the game's colours, its ScoreAnimate and its pop animation;
  /// inactive until shown.
  static PlusScoreText* Create(engine::Object* parent, std::string name, engine::Vector2 anchoredPosition = {0, 0});

  /// The floating score's line: "+" p " pts!".
  static std::string ScoreLine(int points);
  /// The floating score's description: "PERFECT SHOT!" for CLEAR, else empty.
  static std::string DescFor(GoalType type);

  /// The game's colours by goal kind, for the points and for the description.
  static std::vector<engine::Color> ScoreColors();
  static std::vector<engine::Color> DescColors();
};

}  // namespace game
