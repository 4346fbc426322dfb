#pragma once
// ShopTitle: a shop page's title picture, set each time the page shows.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace game {

/// A page's title picture, set each time the page shows.
class ShopTitle : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _titleImage;
  std::string _titleSprite;
  void OnEnable() override;
};

}  // namespace game
