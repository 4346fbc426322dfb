#pragma once
// VerifiedMark: the line under a result that says what the game's server made of the game just
// played: "verified" once it played the game again and got the same score, the reason when it
// refused it, and that it is on its way before that. Empty (nothing shown) when the game is not
// sent anywhere (no server, the null host). It reads the bridge every frame; it decides nothing.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine::ui {
class Text;
}

namespace game {

class VerifiedMark : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _text;

  /// A mark named "Verified" under `parent`, centred at `at` (the parent's centre is 0, 0),
  /// `width` wide (a refusal's reason wraps).
  static VerifiedMark* Add(engine::Object* parent, engine::Vector2 at, float width = 460);
  void Update() override;
};

}  // namespace game
