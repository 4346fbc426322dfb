/*
 * Makes a shop row that sells energy for coins or cash. Make takes the common parts from PackRow
 * and adds a money icon to the buy button. InitItem fills the row and stores the profile that Buy
 * later hands to Energy::Buy, so it has to run before the button is pressed.
 */
#include "game/screens/shop/energy_item.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/economy/pack_texts.h"
#include "game/panels/style.h"
#include "game/panels/wire.h"
#include "game/screens/shop/pack_row.h"
#include "game/screens/shop/shop_panel.h"

namespace game {
namespace ui = engine::ui;

EnergyItem* EnergyItem::Make(engine::Object* parent) {
  engine::Object* row = ui::CreateUIObject(parent, "EnergyItem");
  auto* item = row->AddComponent<EnergyItem>();
  PackRow r = PackRow::Make(row, "");
  item->_image = r.image;
  item->_addText = r.add;
  item->_oldCountText = r.oldCount;
  item->_nowCountText = r.nowCount;
  ui::Text* price = r.buy->GetObject()->Find("Text")->GetComponent<ui::Text>();
  // The left inset of 64 leaves room for the icon, which ends at 16 + 40 = 56.
  ui::RectTransform::Of(price->GetObject())->Stretch({64, 4}, {10, 4});
  item->_priceText = price;
  ui::Image* cost = style::MakeIcon(r.buy->GetObject(), "CostIcon", "coin", 40);
  ui::RectTransform::Of(cost->GetObject())->Place({0, 0.5f}, {40, 40}, {16, 0});
  item->_costImage = cost;
  Wire(r.buy, item, &EnergyItem::Buy);
  return item;
}

void EnergyItem::InitItem(const EnergyProfile& p) {
  _profile = p;
  if (ui::Image* image = _image.Get()) image->SetSprite(ui::Sprites::Get("energy"));
  const std::string gain = PackGainText(p.oldCount, p.nowCount);
  if (ui::Text* t = _addText.Get()) t->SetText(gain);
  if (ui::Text* t = _oldCountText.Get()) {
    t->SetText(ui::FormatN0(p.oldCount));
    // The old count shows only beside a gain text and when the counts differ: with 10 and 10 it
    // stays hidden.
    t->GetObject()->SetActive(!gain.empty() && p.oldCount != p.nowCount);
  }
  if (ui::Text* t = _nowCountText.Get()) t->SetText(ui::FormatN0(p.nowCount));
  if (ui::Text* t = _priceText.Get()) t->SetText(PriceText(p.price));
  if (ui::Image* cost = _costImage.Get()) cost->SetSprite(ui::Sprites::Get(p.costType == MoneyType::Coin ? "coin" : "cash"));
}

void EnergyItem::Buy() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  // The result names the money that was short, None meaning the purchase needs no follow-up; Coin
  // opens the coin page, any other value the cash page.
  const MoneyType shortOf = Energy::Buy(_profile);
  if (shortOf == MoneyType::None) return;
  if (ShopPanel* shop = ShopPanel::share) shop->OpenPanel(shortOf == MoneyType::Coin ? ShopPanel::kCoinPage : ShopPanel::kCashPage);
}

}  // namespace game
