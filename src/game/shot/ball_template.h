#pragma once
// The ball template both shooters' pools are filled from: a sphere collider of radius 0.13, a
// rigid body with continuous collision detection (kinematic until launched), an audio source,
// BallCore, the mesh, a blob shadow and the fire effect child. The look is the one thing that differs;
// the ball's surface is the shot's feel (common/feel/shot_feel.h).
#include "engine/core/object.h"
#include "engine/physics/physic_material.h"
#include "engine/render/material.h"
#include "game/common/balls/ball_look.h"

namespace game {

class BallTemplate {
 public:
  /// World units (metres); the shooters' sideways offset uses the same value.
  static constexpr float kRadius = 0.13f;
  /// Kilograms.
  static constexpr float kMass = 0.6f;

  /// A fresh ball object under parent, drawn with `look`.
  static engine::Object* Make(engine::Scene& scene, engine::Object* parent,
                              const engine::render::MaterialPtr& look);
  /// A shiny ball material wearing `look` (court/ball_pictures.h).
  static engine::render::MaterialPtr Material(const BallLook& look, std::string name);
};

}  // namespace game
