#pragma once
// PurchaseItem: one row of a currency-pack list; its buy button asks the host's billing, which
// credits the pack when it answers (BillingDesk).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/economy/currency_pack.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

/// One row of a currency-pack list.
class PurchaseItem : public engine::Component {
 public:
  PurchaseProfile profile;
  engine::Ref<engine::ui::Image> _image;
  engine::Ref<engine::ui::Text> _addText, _oldCountText, _nowCountText, _priceText;

  /// A row under `parent`.
  static PurchaseItem* Make(engine::Object* parent);
  void InitItem(const PurchaseProfile& p);
  /// The buy button: asks the host's billing for the pack.
  void Buy();
};

}  // namespace game
