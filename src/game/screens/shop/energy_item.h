#pragma once
// EnergyItem: one row of the energy-pack list; its buy button pays at once or opens the page of
// the money that is short.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/economy/energy_pack.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// One row of the energy-pack list.
class EnergyItem : public engine::Component {
 public:
  EnergyProfile _profile;
  engine::Ref<engine::ui::Image> _image, _costImage;
  engine::Ref<engine::ui::Text> _addText, _oldCountText, _nowCountText, _priceText;

  static EnergyItem* Make(engine::Object* parent);
  void InitItem(const EnergyProfile& p);
  /// The buy button: pays and adds the units, or opens the page of the money that is short.
  void Buy();
};

}  // namespace game
