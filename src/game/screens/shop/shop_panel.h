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
// Its pieces: ShopTitle (a page's title picture), the pack lists CurrencyStore (coins or cash) and
// EnergyStore, and their rows PurchaseItem and EnergyItem, each in its own file here.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/subscriptions.h"
#include "engine/ui/animator.h"
#include "game/common/money_type.h"

namespace engine {
class Object;
}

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

}  // namespace game
