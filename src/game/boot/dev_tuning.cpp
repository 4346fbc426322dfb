/*
 * Connects the shot's tunable values to live overlay controls. Each slider reads its number from
 * ShotFeel::Current(), and on a change copies that whole set, replaces one number and hands the
 * copy to Apply. Apply stores it and then writes it over what the active scene's shooters and
 * colliders already hold, so the current set stays the one source of truth. The release text goes
 * the other way and only reads the scene. Registration runs during static initialization, before
 * any engine or scene need exist, which is why both paths check for them.
 */
#include "game/boot/dev_tuning.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <functional>
#include <iostream>

#include "engine/app/dev_overlay.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "game/common/feel/shot_feel.h"
#include "game/shot/ball_core.h"
#include "game/shot/player_shooter.h"

namespace game {
namespace {

using engine::DevOverlay;

std::string Fixed(float v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
  return text;
}

/// The values in play pushed into what the active scene already made from them.
void Apply(const ShotFeel& feel) {
  // Stored before the early returns, so a value changed with no engine or scene still takes effect
  // for whatever reads ShotFeel later.
  ShotFeel::Set(feel);
  if (!engine::Engine::Current()) return;
  engine::Scene* scene = engine::SceneManager::Get().ActiveScene();
  if (!scene) return;
  for (ShootBase* s : scene->FindComponents<ShootBase>(true)) {
    s->_flyTimeMin = feel.flyTimeMin;
    s->_flyTimeMax = feel.flyTimeMax;
    s->_aimDepth = feel.aimDepth;
    s->_aimDepthSide = feel.aimDepthSide;
    s->_yVelocity = feel.spin;
    // The force factor and swipe reach are fields of ShootTest; other kinds of ShootBase get just
    // the shared values above.
    if (auto* player = dynamic_cast<ShootTest*>(s)) {
      player->_forceFactor = feel.forceFactor;
      player->_swipeReach = feel.swipe;
    }
  }
  auto surface = [&](const char* tag, const engine::PhysicMaterial& m) {
    for (engine::Object* o : scene->FindAllWithTag(tag))
      for (engine::Collider* c : o->GetComponents<engine::Collider>()) c->SetMaterial(m);
  };
  surface("Board", feel.board);
  surface("ring", feel.rim);
  for (BallCore* ball : scene->FindComponents<BallCore>(true))
    for (engine::Collider* c : ball->GetObject()->GetComponents<engine::Collider>()) c->SetMaterial(feel.ball);
}

// The member pointer picks the field, so one helper serves each float directly in ShotFeel.
// Starting from a fresh copy on every change keeps what the other sliders have set.
void Slider(const char* label, float ShotFeel::*field, float min, float max) {
  DevOverlay::AddSlider(
      "Feel", label, [field] { return ShotFeel::Current().*field; },
      [field](float v) {
        ShotFeel feel = ShotFeel::Current();
        feel.*field = v;
        Apply(feel);
      },
      min, max);
}

// Separate from Slider because a C++ member pointer cannot reach through ShotFeel into its nested
// swipe.
void Reach(const char* label, float SwipeReach::*field, float min, float max) {
  DevOverlay::AddSlider(
      "Feel", label, [field] { return ShotFeel::Current().swipe.*field; },
      [field](float v) {
        ShotFeel feel = ShotFeel::Current();
        feel.swipe.*field = v;
        Apply(feel);
      },
      min, max);
}

void Surface(const std::string& name, engine::PhysicMaterial ShotFeel::*which) {
  DevOverlay::AddSlider(
      "Feel", name + " bounciness", [which] { return (ShotFeel::Current().*which).bounciness; },
      [which](float v) {
        ShotFeel feel = ShotFeel::Current();
        (feel.*which).bounciness = v;
        Apply(feel);
      },
      0, 1);
  DevOverlay::AddSlider(
      "Feel", name + " friction", [which] { return (ShotFeel::Current().*which).friction; },
      [which](float v) {
        ShotFeel feel = ShotFeel::Current();
        (feel.*which).friction = v;
        Apply(feel);
      },
      0, 1);
}

/// The player's last release against the planned one, the way the practice coach reckons it.
std::string ReleaseText() {
  if (!engine::Engine::Current()) return "no engine";
  engine::Scene* scene = engine::SceneManager::Get().ActiveScene();
  if (!scene) return "no scene";
  for (ShootTest* s : scene->FindComponents<ShootTest>(true)) {
    // Written as a negation so that a NaN time also counts as no shot. The first shooter found
    // settles the answer, even if a later one has shot.
    if (!(s->FlyTime() > 1e-4f)) return "no shot yet";
    const float planned = s->PlannedZVelocity();
    const float actual = s->ZVelocity();
    // Percent off the plan: planned 8 and actual 8.4 give (1.05 - 1) * 100 = 5. A plan of zero or
    // less shows 0 instead of dividing by it.
    const float share = planned > 0 ? (actual / planned - 1) * 100 : 0;
    float yaw = 0;
    if (BallCore* ball = s->CurrentBall()) yaw = engine::math::WrapAngle(ball->GetObject()->LocalEulerAngles().y);
    return engine::Str("planned ", Fixed(planned, 2), " m/s over ", Fixed(s->FlyTime(), 2),
                       " s\nactual  ", Fixed(actual, 2), " m/s (", Fixed(share, 1), " %), yaw ",
                       Fixed(yaw, 1), " deg");
  }
  return "no player shooter in this scene";
}

}  // namespace

void RegisterDevTuning() {
  // The "Feel" count stands for both sections, since "Shot" is filled in the same pass.
  if (DevOverlay::EntryCount("Feel") > 0) return;
  DevOverlay::AddText("Shot", ReleaseText);
  Slider("force factor", &ShotFeel::forceFactor, 0.5f, 4);
  Reach("swipe gain (0: plain rule)", &SwipeReach::gain, 0, 0.5f);
  Reach("taught swipe at the line", &SwipeReach::length, 0.1f, 0.4f);
  Reach("taught swipe growth", &SwipeReach::growth, 0, 1.5f);
  Slider("flight time near", &ShotFeel::flyTimeMin, 0.5f, 2.5f);
  Slider("flight time far", &ShotFeel::flyTimeMax, 0.5f, 2.5f);
  // Apply pushes no aim height into the scene, hence the label's "next court".
  Slider("aim above rim (next court)", &ShotFeel::aimAboveRim, -0.1f, 0.3f);
  Slider("aim depth straight on", &ShotFeel::aimDepth, -0.2f, 0.2f);
  Slider("aim depth more from the side", &ShotFeel::aimDepthSide, -0.2f, 0.2f);
  Slider("spin", &ShotFeel::spin, -40, 40);
  Surface("ball", &ShotFeel::ball);
  Surface("rim", &ShotFeel::rim);
  Surface("board", &ShotFeel::board);
  DevOverlay::AddButton("Feel", "print feel.json", [] { std::cout << ShotFeel::Current().ToJson() << std::endl; });
}

namespace {
[[maybe_unused]] const bool kDevTuningRegistered = [] {
  if (DevOverlay::Available()) RegisterDevTuning();
  return true;
}();
}  // namespace

}  // namespace game
