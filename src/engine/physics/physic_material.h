#pragma once
// PhysicMaterial: how a collider's surface answers a contact.
//
// When two surfaces touch, the contact uses the average of their two bounciness values and
// the average of their two friction values (Bullet's own rule would multiply them, which makes
// a bouncy sphere dead on a default floor).

namespace engine {

struct PhysicMaterial {
  /// 0 (no bounce) to 1 (no energy lost). Bounces below 0.2 m/s of approach speed are dropped so
  /// resting bodies settle.
  float bounciness = 0.0f;
  /// Coulomb friction coefficient, typically 0 (ice) to 1 (rubber on wood).
  float friction = 0.6f;

  bool operator==(const PhysicMaterial&) const = default;
};

}  // namespace engine
