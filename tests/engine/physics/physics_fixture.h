/*
 * Gives each test an engine and turns a builder callback into a running scene. A test passes Load
 * a callback that places objects with MakeBox, MakeBall or BuildCourt, then alternates Steps with
 * changes and checks. Recorder components turn contact callbacks into text lines in a list the
 * test supplies. Load must come before scene, world or Steps, because those act on whatever scene
 * is active at that moment.
 */
#pragma once
// Shared by the physics tests: a real engine with one scene, one physics step per frame, and a
// small court (floor, board, ring, the two hoop triggers, the net) built from real colliders.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

using namespace engine;

// Serves as both the fixed physics step and the frame length in Steps, which is what keeps them
// one to one. Steps(100) is therefore one second.
inline constexpr float kStep = 0.01f;
inline constexpr float kBallRadius = 0.13f;
inline const Vector3 kRingCentre{0, 3.05f, 0};
inline constexpr float kRingRadius = 0.23f;
inline constexpr float kRingTube = 0.01f;
// The front face is at z = 0.5 - 0.025 = 0.475 and the ring reaches z = 0.24, so the 0.235 gap is
// narrower than the 0.26 ball.
inline const Vector3 kBoardCentre{0, 3.4f, 0.5f};
inline const Vector3 kBoardSize{1.8f, 1.05f, 0.05f};

/// Writes every contact callback its object receives as "<step> <object> <Event> <other>".
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); last = c; }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); last = c; }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
  void OnTriggerEnter(const Collision& c) override { Add("TriggerEnter", c); }
  void OnTriggerExit(const Collision& c) override { Add("TriggerExit", c); }
  // Holds the latest enter or stay; exits and trigger events leave it unchanged.
  Collision last;

 private:
  void Add(const char* what, const Collision& c) {
    const auto step = GetScene()->Service<PhysicsWorld>().StepCount();
    log_->push_back(Str(step, " ", GetObject()->Name(), " ", what, " ", c.other->Name()));
  }
  // Borrowed, so the list must outlive the component.
  std::vector<std::string>* log_;
};

struct PhysicsTest : ::testing::Test {
  Engine engine;
  // Load does not clear this, so a test that loads several scenes has to clear it between them.
  std::vector<std::string> events;

  void SetUp() override {
    Time::SetFixedDeltaTime(kStep);
    Log::SetEcho(false);
  }
  void TearDown() override { Log::SetEcho(true); }

  // Reuses one scene name, so a second call in a test replaces the builder and the scene. Object
  // pointers from the earlier scene must not be used afterwards, unless the object was kept across
  // loads.
  Scene& Load(std::function<void(Scene&)> builder) {
    SceneManager::Register("PhysicsTest", std::move(builder));
    engine.Scenes().LoadSceneNow("PhysicsTest");
    return *engine.Scenes().ActiveScene();
  }
  Scene& scene() { return *engine.Scenes().ActiveScene(); }
  PhysicsWorld& world() { return scene().Service<PhysicsWorld>(); }
  /// `n` physics steps, one per frame.
  void Steps(int n) { engine.Run(n, kStep); }
};

// Takes full edge lengths, not half extents. Without a Rigidbody the box is static.
inline Object* MakeBox(Scene& s, const std::string& name, const Vector3& centre, const Vector3& size,
                       bool trigger = false) {
  Object* o = s.CreateObject(name);
  o->SetTag(name);
  o->SetPosition(centre);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return o;
}

inline Object* MakeBall(Scene& s, const std::string& name, const Vector3& at, float bounciness = 0.6f) {
  Object* o = s.CreateObject(name);
  o->SetTag("BasketBall");
  o->SetPosition(at);
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->SetRadius(kBallRadius);
  sphere->SetMaterial({bounciness, 0.5f});
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetMass(0.6f);
  return o;
}

/// The floor (top at y = 0), the board, the ring and its two triggers; the net if asked.
inline void BuildCourt(Scene& s, bool withNet = true) {
  MakeBox(s, "Floor", {0, -0.5f, 0}, {30, 1, 30});
  MakeBox(s, "Board", kBoardCentre, kBoardSize);
  Object* ring = s.CreateObject("ring");
  ring->SetTag("ring");
  ring->SetPosition(kRingCentre);
  auto* rc = ring->AddComponent<RingCollider>();
  rc->SetMajorRadius(kRingRadius);
  rc->SetMinorRadius(kRingTube);
  rc->SetSegments(16);
  // The upper trigger spans y 3.01 to 3.05 and the lower one 2.73 to 2.77, so a ball dropping
  // through the ring enters them in that order.
  MakeBox(s, "trigger1", kRingCentre + Vector3(0, -0.02f, 0), {0.3f, 0.04f, 0.3f}, true);
  MakeBox(s, "trigger2", kRingCentre + Vector3(0, -0.3f, 0), {0.2f, 0.04f, 0.2f}, true);
  if (withNet) {
    Object* net = s.CreateObject("Net");
    net->SetPosition(kRingCentre);
    auto* cloth = net->AddComponent<Cloth>();
    cloth->SetTopRadius(kRingRadius);
    // Narrower than the ball's 0.13 radius, so a ball going through has to push the net open.
    cloth->SetBottomRadius(0.1f);
    cloth->SetHeight(0.4f);
  }
}

}  // namespace physics_test
