#include "game/screens/shop/shop_panel.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/panels/icon_shower.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/panels/wire.h"
#include "game/screens/shop/ball_store.h"

namespace game {
namespace ui = engine::ui;
using engine::Color;

namespace {

constexpr engine::Vector2 kRowSize{560, 112};
constexpr engine::Vector2 kListSize{600, 620};

void ButtonSound() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
}

// A page of the shop: its title over a scrolling list; the list's content is returned.
ui::Animator* MakePage(engine::Object* column, const char* name, const char* title, const char* icon,
                       ui::Image* header, engine::Object** content) {
  ui::Animator* anim = style::MakeMainPanel(column, name);
  engine::Object* page = anim->GetObject();
  ui::Text* heading = style::MakeTitle(page, "Title", title, {300, 60});
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {300, 60}, {0, -style::kMoneyBarHeight - 20});
  auto* shopTitle = page->AddComponent<ShopTitle>();
  shopTitle->_titleImage = header;
  shopTitle->_titleSprite = icon;
  if (content) {
    ui::ScrollRect* scroll = ui::CreateScrollView(page, "Scroll", kListSize);
    ui::RectTransform::Of(scroll->GetObject())->Place({0.5f, 1}, kListSize, {0, -style::kMoneyBarHeight - 100});
    *content = scroll->Content()->GetObject();
  }
  return anim;
}

// The texts of a pack row: picture, "+20%", the crossed-out old amount, the new one, the price.
struct PackRow {
  ui::Image* image;
  ui::Text *add, *oldCount, *nowCount;
  ui::Button* buy;
};

PackRow MakePackRow(engine::Object* row, const char* buyLabel) {
  ui::RectTransform::Of(row)->SetSizeDelta(kRowSize);
  ui::Image* card = style::MakeCard(row, "Card", kRowSize);
  engine::Object* c = card->GetObject();
  PackRow r{};
  r.image = style::MakeIcon(c, "Image", "coin", 72);
  ui::RectTransform::Of(r.image->GetObject())->Place({0, 0.5f}, {72, 72}, {20, 0});
  r.nowCount = style::MakeTitle(c, "NowCount", "", {220, 48}, style::kHeadingSize - 8, style::kGold);
  r.nowCount->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::RectTransform::Of(r.nowCount->GetObject())->Place({0, 0.5f}, {220, 48}, {108, 14});
  r.oldCount = style::MakeBody(c, "OldCount", "", {140, 30}, style::kSmallSize, style::kTextDim);
  r.oldCount->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::RectTransform::Of(r.oldCount->GetObject())->Place({0, 0.5f}, {140, 30}, {108, -26});
  ui::Image* strike = ui::CreateImage(r.oldCount->GetObject(), "Strike", {90, 3}, {}, style::kClose);
  ui::RectTransform::Of(strike->GetObject())->Place({0, 0.5f}, {90, 3}, {0, 0});
  strike->SetRaycastTarget(false);
  r.add = style::MakeTitle(c, "Add", "", {100, 34}, style::kSmallSize + 2, style::kPrimary);
  ui::RectTransform::Of(r.add->GetObject())->Place({0, 0.5f}, {100, 34}, {250, -26});
  r.buy = style::MakeColorButton(c, "BuyBtn", buyLabel, style::kPrimary, {170, 72}, style::kButtonSize - 4);
  ui::RectTransform::Of(r.buy->GetObject())->Place({1, 0.5f}, {170, 72}, {-18, 0});
  return r;
}

}  // namespace

// ---- the shop ----

ShopPanel* ShopPanel::Build(engine::Object* canvas) {
  engine::Object* root = ui::CreateUIObject(canvas, "Shop");
  // Below the money bar, which stays in sight and usable over the shop.
  ui::RectTransform::Of(root)->Stretch({0, 0}, {0, 0});
  ui::Image* backdrop = ui::CreateImage(root, "Backdrop", {10, 10}, {}, style::kNavyDeep);
  ui::RectTransform::Of(backdrop->GetObject())->Stretch({0, 0}, {0, style::kMoneyBarHeight});
  auto* shop = root->AddComponent<ShopPanel>();
  engine::Object* column = ui::CreateUIObject(root, "Column");
  style::PlaceInColumn(column);
  auto* manager = column->CreateChild("ShopPanelManager");
  shop->_menuManager = manager->AddComponent<PanelManager>();

  // The header: the back button and the page's picture.
  ui::Button* back = style::MakeButton(column, "BackBtn", style::ButtonKind::Secondary, "BACK", {150, 64});
  ui::RectTransform::Of(back->GetObject())->Place({0, 1}, {150, 64}, {style::kPad, -style::kMoneyBarHeight - 18});
  Wire(back, shop, &ShopPanel::Return);
  ui::Image* header = style::MakeIcon(column, "TitleImage", "cash", 60);
  ui::RectTransform::Of(header->GetObject())->Place({1, 1}, {60, 60}, {-style::kPad - 20, -style::kMoneyBarHeight - 20});

  // The main page: one card a page.
  shop->_mainMenu = MakePage(column, "Panel_Main", "SHOP", "cash", header, nullptr);
  engine::Object* mainPage = shop->_mainMenu.Get()->GetObject();
  const struct {
    const char* name;
    const char* label;
    const char* icon;
    Color color;
    int page;
  } cards[] = {{"CoinsBtn", "COINS", "coin", style::kAccent, kCoinPage},
               {"CashBtn", "CASH", "cash", style::kPrimary, kCashPage},
               {"BallsBtn", "BALLS", "ball", Color::Hex(0x16a085), kBallPage},
               {"EnergyBtn", "ENERGY", "energy", Color::Hex(0x8e44ad), kEnergyPage}};
  engine::Ref<ShopPanel> self(shop);
  for (int i = 0; i < 4; ++i) {
    const engine::Vector2 size{272, 240};
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (size.x / 2 + style::kGap / 2);
    const float y = -style::kMoneyBarHeight - 130 - static_cast<float>(i / 2) * (size.y + style::kGap) - size.y / 2;
    ui::Button* b = style::MakeColorButton(mainPage, cards[i].name, cards[i].label, cards[i].color, size, style::kHeadingSize - 8);
    ui::RectTransform::Of(b->GetObject())->Place({0.5f, 1}, size, {x, y + size.y / 2});
    ui::RectTransform::Of(b->GetObject()->Find("Text"))->Stretch({12, 16}, {12, size.y - 70});
    ui::Image* icon = style::MakeIcon(b->GetObject(), "Icon", cards[i].icon, 120);
    ui::RectTransform::Of(icon->GetObject())->SetAnchoredPosition({0, 28});
    const int page = cards[i].page;
    b->onClick.Subscribe([self, page] {
      if (ShopPanel* s = self.Get()) {
        ButtonSound();
        s->OpenPanel(page);
      }
    });
  }

  engine::Object* content = nullptr;
  shop->_coinPanel = MakePage(column, "Panel_Gold", "COINS", "coin", header, &content);
  content->AddComponent<CoinStore>()->_content = content;
  shop->_cashPanel = MakePage(column, "Panel_Cash", "CASH", "cash", header, &content);
  content->AddComponent<CashStore>()->_content = content;
  shop->_energyPanel = MakePage(column, "Panel_Energy", "ENERGY", "energy", header, &content);
  content->AddComponent<EnergyStore>()->_content = content;
  shop->_ballPanel = MakePage(column, "Panel_Ball", "BALLS", "ball", header, nullptr);
  BallStore::Build(shop->_ballPanel.Get()->GetObject());

  root->SetActive(false);
  return shop;
}

void ShopPanel::Show(int page) {
  ShopPanel* shop = share;
  if (!shop) return;
  shop->GetObject()->SetActive(true);
  shop->OpenPanel(page);
}

void ShopPanel::OnEnable() {
  GetObject()->SetAsLastSibling();
  Listen(Purchase::EventCredited, &ShopPanel::RechargeEvent);
}

void ShopPanel::OnDisable() { _mainIn = false; }

ui::Animator* ShopPanel::Page(int index) const {
  switch (index) {
    case kMainPage: return _mainMenu.Get();
    case kCoinPage: return _coinPanel.Get();
    case kCashPage: return _cashPanel.Get();
    case kBallPage: return _ballPanel.Get();
    case kEnergyPage: return _energyPanel.Get();
    default: return nullptr;
  }
}

void ShopPanel::OpenPanel(int index) {
  ui::Animator* page = Page(index);
  PanelManager* manager = _menuManager.Get();
  if (!page || !manager) return;
  if (index == kMainPage) _mainIn = true;
  manager->OpenPanel(page);
}

int ShopPanel::OpenPage() const {
  PanelManager* manager = _menuManager.Get();
  ui::Animator* open = manager ? manager->OpenPanelNow() : nullptr;
  for (int i = kMainPage; i <= kEnergyPage; ++i)
    if (open && Page(i) == open) return i;
  return -1;
}

void ShopPanel::Return() {
  ButtonSound();
  if (!_mainIn || OpenPage() == kMainPage) {
    GetObject()->SetActive(false);
    return;
  }
  OpenPanel(kMainPage);
}

void ShopPanel::RechargeEvent(MoneyType type) {
  if (GameSoundController::share) GameSoundController::share->PlayGetCoins();
  StartRoutine(IconShower(engine::Ref<engine::Object>(GetObject()), type == MoneyType::Cash ? _cashPrefab : _coinPrefab));
}

void ShopTitle::OnEnable() {
  if (ui::Image* image = _titleImage.Get()) image->SetSprite(ui::Sprites::Get(_titleSprite));
}

// ---- currency packs ----

PurchaseItem* PurchaseItem::Make(engine::Object* parent) {
  engine::Object* row = ui::CreateUIObject(parent, "PurchaseItem");
  auto* item = row->AddComponent<PurchaseItem>();
  PackRow r = MakePackRow(row, "");
  item->_image = r.image;
  item->_addText = r.add;
  item->_oldCountText = r.oldCount;
  item->_nowCountText = r.nowCount;
  item->_priceText = r.buy->GetObject()->Find("Text")->GetComponent<ui::Text>();
  Wire(r.buy, item, &PurchaseItem::Buy);
  return item;
}

void PurchaseItem::InitItem(const PurchaseProfile& p) {
  profile = p;
  if (ui::Image* image = _image.Get()) image->SetSprite(ui::Sprites::Get(p.type == MoneyType::Cash ? "cash" : "coin"));
  const std::string gain = PackGainText(p.oldCount, p.nowCount);
  if (ui::Text* t = _addText.Get()) t->SetText(gain);
  if (ui::Text* t = _oldCountText.Get()) {
    t->SetText(ui::FormatN0(p.oldCount));
    t->GetObject()->SetActive(!gain.empty());
  }
  if (ui::Text* t = _nowCountText.Get()) t->SetText(ui::FormatN0(p.nowCount));
  if (ui::Text* t = _priceText.Get()) t->SetText("$ " + PriceText(p.price));
}

void PurchaseItem::Buy() {
  ButtonSound();
  if (GameSDKManager::share) GameSDKManager::share->DoBilling(profile.purchaseID);
}

void CurrencyStore::Start() {
  engine::Object* content = _content.Get();
  if (!content) return;
  for (int id = 1; id <= Purchase::Count(); ++id) {
    auto it = Purchase::all.find(id);
    if (it == Purchase::all.end() || it->second.type != _type) continue;
    PurchaseItem* row = PurchaseItem::Make(content);
    row->GetObject()->SetLocalScale({1, 1, 1});
    row->InitItem(it->second);
  }
}

// ---- energy packs ----

EnergyItem* EnergyItem::Make(engine::Object* parent) {
  engine::Object* row = ui::CreateUIObject(parent, "EnergyItem");
  auto* item = row->AddComponent<EnergyItem>();
  PackRow r = MakePackRow(row, "");
  item->_image = r.image;
  item->_addText = r.add;
  item->_oldCountText = r.oldCount;
  item->_nowCountText = r.nowCount;
  ui::Text* price = r.buy->GetObject()->Find("Text")->GetComponent<ui::Text>();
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
    t->GetObject()->SetActive(!gain.empty() && p.oldCount != p.nowCount);
  }
  if (ui::Text* t = _nowCountText.Get()) t->SetText(ui::FormatN0(p.nowCount));
  if (ui::Text* t = _priceText.Get()) t->SetText(PriceText(p.price));
  if (ui::Image* cost = _costImage.Get()) cost->SetSprite(ui::Sprites::Get(p.costType == MoneyType::Coin ? "coin" : "cash"));
}

void EnergyItem::Buy() {
  ButtonSound();
  const MoneyType shortOf = Energy::Buy(_profile);
  if (shortOf == MoneyType::None) return;
  if (ShopPanel* shop = ShopPanel::share) shop->OpenPanel(shortOf == MoneyType::Coin ? ShopPanel::kCoinPage : ShopPanel::kCashPage);
}

void EnergyStore::Start() {
  engine::Object* content = _content.Get();
  if (!content) return;
  for (int id = 1; id <= Energy::Count(); ++id) {
    auto it = Energy::all.find(id);
    if (it == Energy::all.end()) continue;
    EnergyItem* row = EnergyItem::Make(content);
    row->GetObject()->SetLocalScale({1, 1, 1});
    row->InitItem(it->second);
  }
}

}  // namespace game
