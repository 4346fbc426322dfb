#pragma once
// ShopPanel: the shop, one overlay with its own panel stack ("ShopPanelManager"): the main page
// and four pages, coin packs ("Panel_Gold"), cash packs ("Panel_Cash"), balls ("Panel_Ball", the
// ball store) and energy packs ("Panel_Energy"). Every screen that finds the player short of
// money shows the shop ("Shop" under the canvas) and opens it on the matching page.
//
// Coin and cash packs are bought through the host's billing: the row only sends the product id,
// and the pack is credited when the host confirms it (BillingDesk, on the persistent object), also
// while the shop is hidden; a credit while the shop shows rains the pack's currency over it.
// Energy packs are paid with coins or cash at once.
//
// The back button leaves a page for the main page when the shop was opened there, and otherwise
// (opened directly on a page, or on the main page already) hides the shop.
//
// Also here: ShopTitle (a page's title picture), the pack lists CoinStore, CashStore and
// EnergyStore, and their rows PurchaseItem and EnergyItem.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/subscriptions.h"
#include "engine/ui/animator.h"
#include "game/common/money_type.h"
#include "game/economy/packs.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PanelManager;

class ShopPanel : public engine::Component {
 public:
  static inline ShopPanel* share = nullptr;
  engine::Share<ShopPanel> _shareSlot{this};

  static constexpr int kMainPage = 0, kCoinPage = 1, kCashPage = 2, kBallPage = 3, kEnergyPage = 4;

  // ---- scene data ----
  engine::Ref<PanelManager> _menuManager;
  engine::Ref<engine::ui::Animator> _mainMenu, _coinPanel, _cashPanel, _ballPanel, _energyPanel;
  std::string _coinPrefab = "coin";  ///< the shower's icons
  std::string _cashPrefab = "cash";

  /// The shop "Shop" under `canvas` (hidden), with its pages.
  static ShopPanel* Build(engine::Object* canvas);
  /// Shows the shop (on top) when hidden and opens `page`.
  static void Show(int page);

  void OnEnable() override;
  void OnDisable() override;

  /// Opens one page: 0 main, 1 coin packs, 2 cash packs, 3 balls, 4 energy packs; others nothing.
  void OpenPanel(int index);
  /// The back button.
  void Return();
  /// The get-coins sound and the shower of the currency `type`.
  void RechargeEvent(MoneyType type);

  /// The page showing now: 0 to 4, -1 for none.
  int OpenPage() const;
  bool MainIn() const { return _mainIn; }

 private:
  engine::ui::Animator* Page(int index) const;
  bool _mainIn = false;
};

/// A page's title picture, set each time the page shows.
class ShopTitle : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _titleImage;
  std::string _titleSprite;
  void OnEnable() override;
};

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

/// The coin-pack or cash-pack list: one row per pack of its money, made once when it starts.
class CurrencyStore : public engine::Component {
 public:
  MoneyType _type = MoneyType::Coin;
  engine::Ref<engine::Object> _content;  ///< where the rows go
  void Start() override;
};
class CoinStore : public CurrencyStore {
 public:
  CoinStore() { _type = MoneyType::Coin; }
};
class CashStore : public CurrencyStore {
 public:
  CashStore() { _type = MoneyType::Cash; }
};

/// The energy-pack list, made once when it starts.
class EnergyStore : public engine::Component {
 public:
  engine::Ref<engine::Object> _content;
  void Start() override;
};

}  // namespace game
