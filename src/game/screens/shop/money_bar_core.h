#pragma once
// MoneyBarCore: the bar at the top of every menu: the player's coins, cash and energy (count /
// maximum, and the time to the next unit while it refills). Its plus buttons open the shop on
// the coin, cash and energy pages.
//
// The bar reads the store every frame, so a change made anywhere shows at once; the coin and cash
// counters roll to a new value (about half a second) and always end on the stored one. A rise
// pops a "+N" over the counter.
//
// While a matchmaking runs (the opponent search, the stakes flowing, the fee, the bracket's
// count to its tie) the plus buttons are held: a shop opened then would stay open under the
// match that loads, with the fee taken meanwhile. The screens that run one hold the bar
// (HoldShop) until they let go or are gone.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/common/money_type.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Button;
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

  /// `holder` runs a matchmaking: the bars' plus buttons do nothing until it lets go or is gone.
  static void HoldShop(engine::Component* holder);
  static void ReleaseShop(engine::Component* holder);
  static bool ShopHeld();

  void AddCoin();
  void AddCash();
  void AddEnergy();

  /// The counters as shown now.
  long long ShownCoins() const { return _coins.shown; }
  long long ShownCash() const { return _cash.shown; }

 private:
  /// One rolling counter: it moves from `from` to the stored value in kRollSeconds.
  struct Counter {
    long long shown = 0, from = 0, last = 0;
    float elapsed = 0;
  };
  void Roll(MoneyType type, Counter& c, engine::ui::Text* text, engine::ui::Text* gain);
  void OpenShop(int page);

  Counter _coins, _cash;
  std::array<engine::Ref<engine::ui::Button>, 3> _plusButtons;
  static inline std::vector<engine::Ref<engine::Component>> _shopHolders;
  bool _primed = false;
};

}  // namespace game
