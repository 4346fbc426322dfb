#pragma once
// MoneyBarCore: the bar at the top of every menu: the player's coins, cash and energy (count /
// maximum, and the time to the next unit while it refills). Its plus buttons open the shop on
// the coin, cash and energy pages.
//
// The bar reads the store every frame, so a change made anywhere shows at once; the coin and cash
// counters roll to a new value (about half a second) and always end on the stored one. A rise
// pops a "+N" over the counter.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/common/money_type.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Text;
}

namespace game {

class MoneyBarCore : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::Text> _coinText;
  engine::Ref<engine::ui::Text> _cashText;
  engine::Ref<engine::ui::Text> _energyText;
  engine::Ref<engine::ui::Text> _energyCDText;
  engine::Ref<engine::ui::Text> _coinGainText;  ///< the "+N" pops (with a TextAnimate)
  engine::Ref<engine::ui::Text> _cashGainText;
  /// The shop ("Shop" under the canvas); found when first needed if not set.
  engine::Ref<engine::Object> _shop;

  /// Fills the money-bar slot `slot` (style::MakeMoneyBarSlot) with the bar.
  static MoneyBarCore* Build(engine::Object* slot);

  void Update() override;
  /// Keeps the bar over the screens opened after it (the shop, the reward center), so its
  /// counters and the coins flying to them stay in sight.
  void LateUpdate() override;

  void AddCoin();
  void AddCash();
  void AddEnergy();

  /// The counters as shown now.
  long long ShownCoins() const { return _shownCoin; }
  long long ShownCash() const { return _shownCash; }

 private:
  void Roll(MoneyType type, long long& shown, long long& last, engine::ui::Text* text, engine::ui::Text* gain);
  void OpenShop(int page);

  long long _shownCoin = 0, _shownCash = 0;
  long long _lastCoin = 0, _lastCash = 0;  ///< the stored values last frame
  bool _primed = false;
};

}  // namespace game
