/*
 * Sets the title image from the sprite name whenever the component is enabled.
 */
#include "game/screens/shop/shop_title.h"

#include "engine/ui/image.h"
#include "engine/ui/sprites.h"

namespace game {
namespace ui = engine::ui;

void ShopTitle::OnEnable() {
  if (ui::Image* image = _titleImage.Get()) image->SetSprite(ui::Sprites::Get(_titleSprite));
}

}  // namespace game
