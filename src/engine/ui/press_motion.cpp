#include "engine/ui/press_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

void PressMotion::OnDisable() {
  // Shown again at rest, never caught half pressed.
  scale_ = 1;
  speed_ = 0;
  GetObject()->SetLocalScale(Vector3(1));
}

void PressMotion::Update() {
  auto* control = GetObject()->GetComponent<Selectable>();
  const float target = control && control->IsPressed() && control->Interactable() ? pressedScale : 1.f;
  if (scale_ == target && speed_ == 0) return;
  // A spring a little under critical damping: down at once, back with a small overshoot.
  const float dt = std::min(Time::UnscaledDeltaTime(), 1.f / 30);
  const float omega = 2 * 3.14159265f / std::max(0.02f, seconds * 2.5f);
  const float damping = 0.55f;
  speed_ += (-(scale_ - target) * omega * omega - 2 * damping * omega * speed_) * dt;
  scale_ += speed_ * dt;
  if (std::fabs(scale_ - target) < 1e-3f && std::fabs(speed_) < 1e-2f) {
    scale_ = target;
    speed_ = 0;
  }
  GetObject()->SetLocalScale(Vector3(scale_, scale_, 1));
}

}  // namespace engine::ui
