#pragma once
// PressMotion: a control that gives under the finger. While its Selectable on the same object is
// held down the object eases to `pressedScale`; let go, it springs back past its size and
// settles. Real time, so a paused game's buttons move too; the motion is the object's scale
// alone (what the control lays out and hits is its rect, unchanged).
#include "engine/core/component.h"

namespace engine::ui {

class PressMotion final : public Component {
 public:
  /// The scale held while pressed (0.92 typical).
  float pressedScale = 0.92f;
  /// Seconds to settle, either way (about 0.1).
  float seconds = 0.1f;

  /// The scale the motion shows now (1 at rest).
  float Scale() const { return scale_; }

  void OnDisable() override;
  void Update() override;

 private:
  float scale_ = 1;
  float speed_ = 0;
};

}  // namespace engine::ui
