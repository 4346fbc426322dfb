#pragma once
// BallStore: the shop's ball page. Three tabs list the catalogue: standard (coin balls not yet
// owned), premium (cash balls not yet owned) and owned. Each row shows the ball as it looks in
// play, its speed and grip, and its price; an owned row offers "USE" or shows it is in use.
//
// Buying asks the catalogue (BallProfile::Buy: the price through the Wallet and the ball marked
// owned, in one transaction; too little money opens the shop's page of that money and charges
// nothing), fades the row and flies the ball's picture to the owned tab; then the list is made again (the ball leaves its tab) at the same scroll position.
// The list is always made anew from the catalogue, never changed in place.
//
// BallItem is one row.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/toggle.h"
#include "game/player/ball_profile.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

class BallItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _ballImage, _speedBar, _gripBar, _costImage;
  engine::Ref<engine::ui::Text> _itemName, _costText;
  engine::Ref<engine::Object> _panel1, _panel2, _inUsingTag, _buttonUse;
  BallProfile pf;

  static BallItem* Make(engine::Object* parent);
  void InitItem(const BallProfile& ball);
  void AddBuyListener(std::function<void(BallItem*)> l) { _buyListener = std::move(l); }
  void AddUseListener(std::function<void(BallItem*)> l) { _useListener = std::move(l); }
  void Buy();
  void Use();

 private:
  std::function<void(BallItem*)> _buyListener, _useListener;
};

class BallStore : public engine::Component {
 public:
  static constexpr int kStandard = 0, kPremium = 1, kOwned = 2;

  engine::Ref<engine::ui::ScrollRect> _scroll;
  engine::Ref<engine::ui::Image> _animIcon;
  engine::Ref<engine::Object> _animEnd;
  engine::Ref<engine::ui::Toggle> _tabs[3];

  /// The store's tabs and list on the shop page `page`.
  static BallStore* Build(engine::Object* page);

  void OnEnable() override;

  void StandardCLick(bool isOn);
  void PremiumClick(bool isOn);
  void OwnedClick(bool isOn);
  void BuyCallBack(BallItem* item);
  void UseCallBack(BallItem* item);

  int Index() const { return _index; }
  /// The rows shown now.
  const std::vector<engine::Ref<BallItem>>& Items() const { return _itemList; }
  /// Whether the purchase flight is under way.
  bool Flying() const { return _flying; }

 private:
  void Tab(int index, bool isOn);
  void Rebuild();
  void KeepScroll();

  std::vector<engine::Ref<BallItem>> _itemList;
  int _index = kStandard;
  float _currentNorPos = 1;
  bool _flying = false;
};

}  // namespace game
