/*
 * Builds the shop, a main page of four cards plus a page each for coins, cash, energy and balls,
 * and steers between them. OpenPanel turns a page number into its animator through Page and hands
 * it to the PanelManager, which OpenPage later asks what is open. _mainIn remembers whether the
 * main page was opened since the shop was last shown, and Return goes by it to step back or to
 * close. Credited purchases arrive as a message and set off RechargeEvent.
 */
#include "game/screens/shop/shop_panel.h"

#include "engine/core/messages.h"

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
#include "game/economy/currency_pack.h"
#include "game/panels/icon_shower.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/panels/wire.h"
#include "game/screens/shop/ball_store.h"
#include "game/screens/shop/currency_store.h"
#include "game/screens/shop/energy_store.h"
#include "game/screens/shop/pack_row.h"
#include "game/screens/shop/shop_title.h"

namespace game {
namespace ui = engine::ui;
using engine::Color;

namespace {

constexpr engine::Vector2 kListSize{600, 620};

// Does nothing when no sound controller exists.
void ButtonSound() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
}

// A page of the shop: its title over a scrolling list; the list's content is returned.
ui::Animator* MakePage(engine::Object* column, const char* name, const std::string& title, const char* icon,
                       ui::Image* header, engine::Object** content) {
  ui::Animator* anim = style::MakeMainPanel(column, name);
  engine::Object* page = anim->GetObject();
  style::WidenColumn(page);
  ui::Text* heading = style::MakeTitle(page, "Title", title, {300, 60});
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {300, 60}, {0, -style::kMoneyBarHeight - 20});
  auto* shopTitle = page->AddComponent<ShopTitle>();
  // Every page gets the same header image and its own picture name, so one image in the column
  // serves all pages.
  shopTitle->_titleImage = header;
  shopTitle->_titleSprite = icon;
  // A null `content` asks for a page without a list, as for the main page and the balls, which get
  // their own contents.
  if (content) {
    ui::ScrollRect* scroll = ui::CreateScrollView(page, "Scroll", kListSize);
    // The list begins 100 under the money bar: 20 of space, the 60 high title and 20 more.
    ui::RectTransform::Of(scroll->GetObject())->Place({0.5f, 1}, kListSize, {0, -style::kMoneyBarHeight - 100});
    *content = scroll->Content()->GetObject();
    style::WidenList(scroll, PackRow::kSize);
  }
  return anim;
}

}  // namespace

// ---- the shop ----

ShopPanel* ShopPanel::Build(engine::Object* canvas) {
  engine::Object* root = ui::CreateUIObject(canvas, "Shop");
  // Below the money bar, which stays in sight and usable over the shop.
  ui::RectTransform::Of(root)->Stretch({0, 0}, {0, 0});
  ui::Image* backdrop = ui::CreateImage(root, "Backdrop", {10, 10}, {}, style::kNavyDeep);
  // The top inset keeps the backdrop off the money bar's strip; the 10 by 10 size it was made with
  // no longer counts.
  ui::RectTransform::Of(backdrop->GetObject())->Stretch({0, 0}, {0, style::kMoneyBarHeight});
  auto* shop = root->AddComponent<ShopPanel>();
  engine::Object* column = ui::CreateUIObject(root, "Column");
  style::PlaceInColumn(column);
  // On a landscape window the shop takes the width: back at the left, the page's picture at the
  // right, the main page's cards in one row and the lists two rows wide.
  style::WidenColumn(column);
  auto* manager = column->CreateChild("ShopPanelManager");
  shop->_menuManager = manager->AddComponent<PanelManager>();

  // The header: the back button and the page's picture.
  ui::Button* back = style::MakeButton(column, "BackBtn", style::ButtonKind::Secondary, engine::Tr("shop_panel.back"), {150, 64});
  ui::RectTransform::Of(back->GetObject())->Place({0, 1}, {150, 64}, {style::kPad, -style::kMoneyBarHeight - 18});
  Wire(back, shop, &ShopPanel::Return);
  ui::Image* header = style::MakeIcon(column, "TitleImage", "cash", 60);
  ui::RectTransform::Of(header->GetObject())->Place({1, 1}, {60, 60}, {-style::kPad - 20, -style::kMoneyBarHeight - 20});

  // The main page: one card a page.
  shop->_mainMenu = MakePage(column, "Panel_Main", engine::Tr("shop_panel.shop"), "cash", header, nullptr);
  engine::Object* mainPage = shop->_mainMenu.Get()->GetObject();
  const struct {
    const char* name;
    std::string label;
    const char* icon;
    Color color;
    int page;
  } cards[] = {{"CoinsBtn", engine::Tr("shop_panel.coins"), "coin", style::kAccent, kCoinPage},
               {"CashBtn", engine::Tr("shop_panel.cash"), "cash", style::kPrimary, kCashPage},
               {"BallsBtn", engine::Tr("shop_panel.balls"), "ball", Color::Hex(0x16a085), kBallPage},
               {"EnergyBtn", engine::Tr("shop_panel.energy"), "energy", Color::Hex(0x8e44ad), kEnergyPage}};
  // The card handlers outlive this call, so they hold a Ref and do nothing once the shop is gone.
  engine::Ref<ShopPanel> self(shop);
  for (int i = 0; i < 4; ++i) {
    const engine::Vector2 size{272, 240};
    // Even cards go left and odd ones right, each half a card and half a gap from the middle: 136
    // plus half of kGap.
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (size.x / 2 + style::kGap / 2);
    // The integer division i / 2 puts cards 0 and 1 in the first row and 2 and 3 in the second. y
    // is the card's centre; placing from the top edge adds half the height back.
    const float y = -style::kMoneyBarHeight - 130 - static_cast<float>(i / 2) * (size.y + style::kGap) - size.y / 2;
    ui::Button* b = style::MakeColorButton(mainPage, cards[i].name, cards[i].label, cards[i].color, size, style::kHeadingSize - 8);
    ui::RectTransform::Of(b->GetObject())->Place({0.5f, 1}, size, {x, y + size.y / 2});
    // In the wide layout the cards stand at -1.5, -0.5, 0.5 and 1.5 steps from the middle, a step
    // being a card plus two gaps.
    style::PlaceWide(b->GetObject(), {0.5f, 0.5f}, size,
                     {(static_cast<float>(i) - 1.5f) * (size.x + 2 * style::kGap), -40});
    // Insets of 16 below and 170 above leave the label a strip 54 high at the foot of the 240 high
    // card, under the icon.
    ui::RectTransform::Of(b->GetObject()->Find("Text"))->Stretch({12, 16}, {12, size.y - 70});
    ui::Image* icon = style::MakeIcon(b->GetObject(), "Icon", cards[i].icon, 120);
    ui::RectTransform::Of(icon->GetObject())->SetAnchoredPosition({0, 28});
    // Copied for the handler, since `cards` is gone when Build returns.
    const int page = cards[i].page;
    b->onClick.Subscribe([self, page] {
      if (ShopPanel* s = self.Get()) {
        ButtonSound();
        s->OpenPanel(page);
      }
    });
  }

  // Each MakePage call with a list overwrites this pointer, so a page's store must be attached
  // before the next page is made.
  engine::Object* content = nullptr;
  shop->_coinPanel = MakePage(column, "Panel_Gold", engine::Tr("shop_panel.coins"), "coin", header, &content);
  content->AddComponent<CoinStore>()->_content = content;
  shop->_cashPanel = MakePage(column, "Panel_Cash", engine::Tr("shop_panel.cash"), "cash", header, &content);
  content->AddComponent<CashStore>()->_content = content;
  shop->_energyPanel = MakePage(column, "Panel_Energy", engine::Tr("shop_panel.energy"), "energy", header, &content);
  // The store sits on the very object it fills; _content has to be set before its Start runs, or
  // the list stays empty.
  content->AddComponent<EnergyStore>()->_content = content;
  shop->_ballPanel = MakePage(column, "Panel_Ball", engine::Tr("shop_panel.balls"), "ball", header, nullptr);
  BallStore::Build(shop->_ballPanel.Get()->GetObject());

  // Hidden until Show or the money bar's OpenShop activates it.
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
  // Puts the shop over the screens beside it; a money bar among them moves back on top in its
  // LateUpdate.
  GetObject()->SetAsLastSibling();
  Listen(Purchase::EventCredited, &ShopPanel::RechargeEvent);
}

// Cleared at each closing; otherwise a later opening straight on the cash page would go back to a
// main page not visited this time.
void ShopPanel::OnDisable() { _mainIn = false; }

// An unknown number gives null, which makes OpenPanel do nothing.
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
  // Set only once page and manager are known to exist, so a call that opens nothing leaves the way
  // back unchanged.
  if (index == kMainPage) _mainIn = true;
  manager->OpenPanel(page);
}

int ShopPanel::OpenPage() const {
  PanelManager* manager = _menuManager.Get();
  ui::Animator* open = manager ? manager->OpenPanelNow() : nullptr;
  // Relies on the page numbers running without gaps from kMainPage to kEnergyPage; a page numbered
  // outside that range would be reported as -1. The test of `open` keeps a null from matching a
  // page that is not set.
  for (int i = kMainPage; i <= kEnergyPage; ++i)
    if (open && Page(i) == open) return i;
  return -1;
}

// From the main page to cash, the first press returns to the main page and the second closes the
// shop. If the shop was opened directly on cash, the first press closes it.
void ShopPanel::Return() {
  ButtonSound();
  if (!_mainIn || OpenPage() == kMainPage) {
    GetObject()->SetActive(false);
    return;
  }
  OpenPanel(kMainPage);
}

// Only sound and falling icons; the balance is not touched here.
void ShopPanel::RechargeEvent(MoneyType type) {
  if (GameSoundController::share) GameSoundController::share->PlayGetCoins();
  StartRoutine(IconShower(engine::Ref<engine::Object>(GetObject()), type == MoneyType::Cash ? _cashPrefab : _coinPrefab));
}

}  // namespace game
