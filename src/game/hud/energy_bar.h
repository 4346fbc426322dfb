#pragma once
// EnergyBar: the fire meter on the game screen. A filled bar shows the meter, a label the score
// factor ("X1", "X2"), and the bar, its background and the label switch to their fire look while
// fire mode lasts. The ledger (GamePlayer) drives it through its properties.
//
// The two looks are scene data: [0] normal, [1] fire mode, for the bar's sprite, the
// background's sprite and the label's colour. A missing entry or widget leaves that part as it
// is.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/ui/sprite.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class EnergyBar : public engine::Component {
 public:
  // ---- scene data ----
  /// The filled image: its fill amount is the meter.
  engine::Ref<engine::ui::Image> _bar;
  engine::Ref<engine::ui::Image> _barBg;
  /// The factor label.
  engine::Ref<engine::ui::Text> _text;
  std::vector<engine::ui::Sprite> _barSprites;
  std::vector<engine::ui::Sprite> _bgSprites;
  std::vector<engine::Color> _textColors;

  void SetText(const std::string& text);
  /// 0 (empty) to 1 (full).
  void SetProgress(float fill);
  /// true: the fire look; false: the normal one.
  void SetStatus(bool filled);

  /// A complete bar under `parent` (a canvas or a widget in one): the background, the filled
  /// bar over it and the factor label at its right end, with the game's two looks, in normal
  /// look, empty, reading "X1". `size` in design units (typically 300 x 36).
  static EnergyBar* Create(engine::Object* parent, std::string name, engine::Vector2 size);

  /// The painted looks: bar and background, [0] normal and [1] fire (made once, shared).
  static const std::vector<engine::ui::Sprite>& BarSprites();
  static const std::vector<engine::ui::Sprite>& BackgroundSprites();
  /// The label's colours, [0] normal and [1] fire.
  static std::vector<engine::Color> LabelColors();
};

}  // namespace game
