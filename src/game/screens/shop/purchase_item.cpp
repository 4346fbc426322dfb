/*
 * Makes a currency-pack row from PackRow's widgets, fills it from a profile and asks billing for
 * that pack on a press. InitItem must follow Make, as Buy sends the purchase ID stored there; Buy
 * itself changes no balance.
 */
#include "game/screens/shop/purchase_item.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/economy/pack_texts.h"
#include "game/panels/wire.h"
#include "game/screens/shop/pack_row.h"

namespace game {
namespace ui = engine::ui;

PurchaseItem* PurchaseItem::Make(engine::Object* parent) {
  engine::Object* row = ui::CreateUIObject(parent, "PurchaseItem");
  auto* item = row->AddComponent<PurchaseItem>();
  PackRow r = PackRow::Make(row, "");
  item->_image = r.image;
  item->_addText = r.add;
  item->_oldCountText = r.oldCount;
  item->_nowCountText = r.nowCount;
  // PackRow returns only the button, so the price is written to the button's "Text" child; that is
  // why the label was made empty.
  item->_priceText = r.buy->GetObject()->Find("Text")->GetComponent<ui::Text>();
  Wire(r.buy, item, &PurchaseItem::Buy);
  return item;
}

void PurchaseItem::InitItem(const PurchaseProfile& p) {
  // A copy, so the row does not depend on the caller's profile later.
  profile = p;
  if (ui::Image* image = _image.Get()) image->SetSprite(ui::Sprites::Get(p.type == MoneyType::Cash ? "cash" : "coin"));
  const std::string gain = PackGainText(p.oldCount, p.nowCount);
  if (ui::Text* t = _addText.Get()) t->SetText(gain);
  if (ui::Text* t = _oldCountText.Get()) {
    t->SetText(ui::FormatN0(p.oldCount));
    // An empty gain text hides the old count, and its strike line with it.
    t->GetObject()->SetActive(!gain.empty());
  }
  if (ui::Text* t = _nowCountText.Get()) t->SetText(ui::FormatN0(p.nowCount));
  if (ui::Text* t = _priceText.Get()) t->SetText("$ " + PriceText(p.price));
}

void PurchaseItem::Buy() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSDKManager::share) GameSDKManager::share->DoBilling(profile.purchaseID);
}

}  // namespace game
