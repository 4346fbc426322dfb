#pragma once
// BlobShadow: a soft dark disc on the ground under its object, shrinking and fading as
// the object rises. Cheap and stable, which matters more on a phone than an exact shadow.
// The ground is a horizontal plane at `groundHeight`; nothing is drawn below it or above
// `maxHeight` over it.
#include <vector>

#include "engine/core/component.h"

namespace engine::render {

class BlobShadow : public Component {
 public:
  /// Disc radius in metres when the object touches the ground (the object's radius × 1.1 or so).
  float radius = 0.14f;
  /// Darkness 0..1 at the ground.
  float opacity = 0.55f;
  /// World height of the floor the shadow lies on.
  float groundHeight = 0.0f;
  /// Metres above the ground at which the shadow has faded out.
  float maxHeight = 6.0f;

  /// The disc's centre, radius and alpha this frame; false when nothing shows.
  bool Footprint(Vector3& centre, float& discRadius, float& alpha) const;

  static const std::vector<BlobShadow*>& All();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
