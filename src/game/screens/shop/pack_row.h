#pragma once
#include <string>

#include "engine/math/math.h"
// PackRow: the widgets of one row of a pack list (its picture, "+20%", the crossed-out old amount,
// the new one and the buy button with the price), made alike for currency and energy packs.
namespace engine {
class Object;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct PackRow {
  /// A row's size in its list.
  static constexpr engine::Vector2 kSize{560, 112};

  engine::ui::Image* image;
  engine::ui::Text *add, *oldCount, *nowCount;
  engine::ui::Button* buy;

  /// The row's card and widgets on `row`, which takes the row's size; `buyLabel` on the button.
  static PackRow Make(engine::Object* row, const std::string& buyLabel);
};

}  // namespace game
