#pragma once
#include <string>
// ResultCard: the face the mission and level dialogs share (the briefing, the success and the
// failure): the title, the description under it and the reward's picture beside its amount,
// with an optional line over the reward.
#include "engine/math/color.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct ResultCard {
  struct Look {
    std::string title;
    engine::Color titleColor;
    std::string desc;
    float rewardY;                 ///< the reward's row, from the frame's top
    float rewardSize = 56;         ///< the picture's side and the amount's height
    int rewardFontDrop = 0;        ///< the amount's size under the heading size
    std::string rewardLabel;  ///< a line just over the reward, or none
  };

  engine::ui::Text* title;
  engine::ui::Text* desc;
  engine::ui::Image* rewardImage;
  engine::ui::Text* rewardText;

  /// The card's widgets on a dialog's `frame`.
  static ResultCard Make(engine::Object* frame, const Look& look);
};

}  // namespace game
