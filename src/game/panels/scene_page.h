#pragma once
// ScenePage: a two-sided venue card for the classic-match and tournament choosers. The front
// shows the venue (title, picture, prize, players online), the back its entry fee, prize and
// description. A tap on the back flips the card to its front; a tap on the front chooses the
// page (the listener hears its index). Flips turn the card edge-on in 0.2 s, swap the faces,
// and turn it on in another 0.2 s.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace engine {
class Object;
}

namespace game {

class ScenePage : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  // ---- scene data ----
  engine::Ref<engine::Object> _frontSide, _backSide;
  engine::Ref<engine::ui::Image> _titleImage, _frontImage, _backImage;
  /// Prize, entry fee and the number of players online.
  engine::Ref<engine::ui::Text> _moneyCountText, _payText, _onlineText;
  engine::Ref<engine::ui::Text> _backDescText, _backPrizeText;
  /// Pictures by page index.
  std::vector<engine::ui::Sprite> _titleSprites, _frontSprites, _backSprites;

  int _index = 0;
  std::function<void(int)> _clickListener;

  /// Fills the page for venue page `index`; the numbers are shown with group separators.
  void InitPage(int index, int fee, int prize, int online, const std::string& desc);
  void AddClickListener(std::function<void(int)> listener) { _clickListener = std::move(listener); }
  void TurnToFront();
  void TurnToBack();
  /// Tells the listener this page's index.
  void OnClick(engine::Object* go);

  bool BackShowing() const;
  void OnPointerClick(engine::ui::PointerEventData& e) override;
};

}  // namespace game
