#pragma once
// RateDialog: asks the player to rate the game. Rate sends the player to the store's rating
// through the host ("googleLike") and records that the player has rated; the dialog stays up
// until its close button. Each time it is shown it comes to the top of its siblings. Lives in
// the screen that shows it (Build), hidden until then.
#include "engine/core/component.h"

namespace engine {
class Object;
}

namespace game {

class RateDialog : public engine::Component {
 public:
  /// The dialog under `parent` (a canvas), inactive.
  static RateDialog* Build(engine::Object* parent);

  void CloseBtnCallback();
  void RateBtnCallback();
  void OnEnable() override;
};

}  // namespace game
