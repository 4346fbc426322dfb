#pragma once
// A real court (real Bullet, null renderer) in a scene of its own, stepped at 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/court/court_builder.h"

namespace court_test {

/// Records what a ball touches, in order: "c:<tag>/<name>" for collisions entered,
/// "t:<name>" for triggers entered; and whether it came to rest against a rest zone.
class BallProbe : public engine::Component {
 public:
  std::vector<std::string> events;
  bool restedOnPlayZone = false;
  bool touchedFloor = false;

  bool Touched(const std::string& what) const {
    for (const auto& e : events)
      if (e == what) return true;
    return false;
  }
  int IndexOf(const std::string& what) const {
    for (std::size_t i = 0; i < events.size(); ++i)
      if (events[i] == what) return static_cast<int>(i);
    return -1;
  }

  void OnCollisionEnter(const engine::Collision& c) override {
    events.push_back("c:" + c.other->Tag() + "/" + c.other->Name());
    if (c.other->CompareTag("Floor")) touchedFloor = true;
  }
  void OnCollisionStay(const engine::Collision& c) override {
    if (c.other->Name() != "PlayZone") return;
    auto* rb = GetObject()->GetComponent<engine::Rigidbody>();
    if (rb && glm::length(rb->Velocity()) < 0.05f) restedOnPlayZone = true;
  }
  void OnTriggerEnter(const engine::Collision& c) override { events.push_back("t:" + c.other->Name()); }
};

struct CourtFixture : ::testing::Test {
  engine::Engine engine;
  game::Court court;

  void Build(int venue = 1) {
    engine::SceneManager::Register("CourtFixture", [this, venue](engine::Scene& s) { court = game::BuildCourt(s, venue); });
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("CourtFixture"));
  }
  engine::Scene& scene() { return *engine.Scenes().ActiveScene(); }
  void Step(double seconds) { engine.Run(static_cast<int>(std::lround(seconds * 60)), 1.0 / 60.0); }

  /// A ball like the game's: radius 0.13, 0.6 kg, bouncy, swept against thin colliders.
  engine::Object* MakeBall(const engine::Vector3& at, const std::string& name = "ball") {
    engine::Object* ball = scene().CreateObject(name);
    ball->SetPosition(at);
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.13f);
    sphere->SetMaterial({0.75f, 0.6f});
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    rb->SetMass(0.6f);
    rb->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
    ball->AddComponent<BallProbe>();
    return ball;
  }
};

}  // namespace court_test
