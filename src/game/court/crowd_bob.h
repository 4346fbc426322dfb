#pragma once
// CrowdBob: the crowd on the stands of the arena venues moves a little. The crowd picture is
// cut into bands of two rows of seats, each band's material its own; every frame each band's
// picture slides up and down inside the band by a few centimetres, each band a little out of
// step with the next, so the rows bob like people shifting in their seats. It only moves the
// pictures' texture offsets: nothing is painted, no body or state of play changes, and it costs
// a few multiplications a frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace game {

class CrowdBob : public engine::Component {
 public:
  /// Texture-space height of the bob (a band's picture moves this much either way; one row of
  /// seats is about 0.07), and its rate.
  float amplitude = 0.0045f;
  float cyclesPerSecond = 0.9f;

  /// One band: its material and the texture offset it rests at.
  struct Band {
    engine::render::MaterialPtr material;
    float restV = 0;
  };
  std::vector<Band> bands;

  void Update() override;
};

}  // namespace game
