// The development scene "swipe-demo": the self-contained swipe shooter on venue 1. A ball hangs
// from a pivot under the ring; ShootCore places it at random spots and launches it when an
// upward swipe leaves the ball. A camera waits behind each new spot, and a small scoreboard
// credits the goals with the floating score, so the feedback can be seen and played too.
//
//   hoopflick --scene swipe-demo           swipe up from the ball
//   hoopflick --scene swipe-demo --bot     the scene swipes by itself
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/common/options/game_options.h"
#include "game/common/shot_types.h"
#include "game/court/ball_pictures.h"
#include "game/court/court_builder.h"
#include "game/court/hoop_core.h"
#include "game/court/net_core.h"
#include "game/hud/energy_bar.h"
#include "game/hud/plus_score_text.h"
#include "game/court/hoop_trigger.h"
#include "game/hud/shown_number.h"
#include "game/scoring/game_player.h"
#include "game/shot/shoot_core.h"

namespace game {
namespace {

using engine::Vector3;
namespace ui = engine::ui;

constexpr float kBallRadius = 0.13f;

/// Keeps the camera behind the ball's spot, looking over it at the ring; holds still while the
/// ball flies so the shot can be followed.
class SwipeDemoCamera : public engine::Component {
 public:
  engine::Ref<ShootCore> core;
  engine::Ref<engine::Object> lookAt;
  float back = 3.0f, up = 0.6f, speed = 5;

  void Start() override { Follow(1); }
  void LateUpdate() override { Follow(engine::math::Clamp01(speed * engine::Time::DeltaTime())); }

 private:
  void Follow(float share) {
    ShootCore* c = core.Get();
    engine::Object* pivot = c ? c->_ballParent.Get() : nullptr;
    if (!c || !pivot || c->_isShoot) return;
    const float z = c->BallPositionZ();
    const Vector3 at = pivot->TransformPoint({0, up, z - back});
    engine::Object* self = GetObject();
    self->SetPosition(engine::math::Lerp(self->Position(), at, share));
    if (lookAt) self->LookAt(lookAt->Position());
  }
};

/// Judges the demo ball's shots the way the match shooters do (board, ring, the two triggers)
/// and credits the goals to a ledger, with the floating score and the fire meter.
class SwipeDemoScore : public engine::Component {
 public:
  GamePlayer player;
  ShownNumber score;
  engine::Ref<PlusScoreText> plusScore;
  engine::Ref<ShootCore> core;

  void OnCollisionEnter(const engine::Collision& c) override {
    if (!c.other) return;
    if (c.other->CompareTag("Board")) {
      _type = GoalType::HOOP;
      if (HoopCore::share) HoopCore::share->PlayHitEffect();
    } else if (c.other->CompareTag("ring") && _type == GoalType::CLEAR) {
      _type = GoalType::NORMAL;
    }
  }

  void OnTriggerEnter(const engine::Collision& c) override {
    if (!c.other) return;
    const TriggerKind kind = HoopTrigger::KindOf(c.other);
    if (kind == TriggerKind::Ring) _passed1 = true;
    if (kind != TriggerKind::Net || !_passed1 || _scored) return;
    _scored = true;
    HoopCore* hoop = HoopCore::share;
    const GoalCredit credit = player.CreditGoal(_type, BonusOnShow::Of(hoop), CreditRule::SinglePlayer);
    if (credit.takesBonus && hoop) hoop->HideBonus();
    if (PlusScoreText* label = plusScore.Get()) label->Show(_type, credit.points);
    if (hoop) hoop->PlayGoalEffect(static_cast<int>(_type));
    player.ChargeEnergy(40);
  }

  void Update() override {
    ShootCore* c = core.Get();
    // A ball placed again starts a new verdict.
    if (c && !c->_isShoot && _wasShooting) {
      _type = GoalType::CLEAR;
      _passed1 = _scored = false;
    }
    _wasShooting = c && c->_isShoot;
    _decay.Step(player, engine::Time::DeltaTime(), 10);
    score.Show(player.Score());
    if (HoopCore* hoop = HoopCore::share; hoop && !hoop->IsBonusShow()) {
      _bonusTimer += engine::Time::DeltaTime();
      if (_bonusTimer >= 4 && !_wasShooting) {
        _bonusTimer = 0;
        hoop->ShowBonus();
      }
    }
  }

 private:
  GoalType _type = GoalType::CLEAR;
  bool _passed1 = false, _scored = false, _wasShooting = false;
  float _bonusTimer = 0;
  EnergyDecay _decay;
};

/// With --bot: swipes from the resting ball up towards the ring, a little off now and then.
class SwipeDemoBot : public engine::Component {
 public:
  engine::Ref<ShootCore> core;
  engine::Ref<engine::Object> ring;

  void Start() override {
    _previous = engine::Input::Backend();
    engine::Input::SetBackend(&_script);
  }
  void OnDestroy() override {
    if (engine::Input::Backend() == &_script) engine::Input::SetBackend(_previous);
  }
  void Update() override {
    ShootCore* c = core.Get();
    const engine::render::Camera* camera = engine::render::Camera::Main();
    if (!c || !camera || !ring || c->_isShoot || !_script.Empty()) {
      _wait = 45;
      return;
    }
    if (_wait-- > 0) return;
    const Vector3 ball = camera->WorldToScreenPoint(c->_ball->GetObject()->Position());
    const Vector3 hoop = camera->WorldToScreenPoint(ring->Position());
    const float miss = engine::Random::Range(-18.0f, 18.0f);
    _script.Swipe({ball.x, ball.y}, {hoop.x + miss, hoop.y}, 14);
  }

 private:
  engine::ScriptedInput _script;
  engine::InputBackend* _previous = nullptr;
  int _wait = 45;
};

engine::Object* MakeBall(engine::Scene& scene, engine::Object* pivot) {
  engine::Object* ball = scene.CreateObject("BasketBall", pivot);
  ball->SetTag("BasketBall");
  auto* collider = ball->AddComponent<engine::SphereCollider>();
  collider->SetRadius(kBallRadius);
  collider->SetMaterial({0.7f, 0.6f});
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->SetMass(0.6f);
  body->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
  body->SetIsKinematic(true);
  engine::Object* look = ball->CreateChild("Mesh");
  look->SetLayer(engine::kIgnoreRaycastLayer);
  look->AddComponent<engine::render::MeshRenderer>(
      engine::render::meshes::Sphere(kBallRadius, 32, 16),
      engine::render::Material::Make(engine::Color::White(), ball_pictures::Surface(BallLook{})));
  if (NetCore::share) NetCore::share->addBallCollider2Net(collider);
  return ball;
}

void BuildSwipeDemo(engine::Scene& scene) {
  const Court court = BuildCourt(scene, 1);

  engine::Object* pivot = scene.CreateObject("BallPivot");
  pivot->SetPosition(court.hoop ? court.hoop->Position() : Vector3(0, CourtLayout::kShooterHeight, 0));
  engine::Object* ball = MakeBall(scene, pivot);
  auto* core = ball->AddComponent<ShootCore>();
  core->_ball = ball->GetComponent<engine::Rigidbody>();
  core->_ringTrans = court.ring;

  engine::Object* eye = scene.CreateObject("Main Camera");
  eye->SetTag("MainCamera");
  eye->SetPosition({0, 2, -6});
  auto* camera = eye->AddComponent<engine::render::Camera>();
  camera->fieldOfView = 60;
  camera->nearClipPlane = 0.05f;
  auto* follow = eye->AddComponent<SwipeDemoCamera>();
  follow->core = core;
  follow->lookAt = court.cameraLook;

  ui::Canvas* canvas = ui::CreateCanvas(scene, "Canvas");
  engine::Object* board = ui::CreateUIObject(canvas->GetObject(), "Scoreboard");
  ui::RectTransform::Of(board)->Place({0, 1}, {320, 150}, {24, -24});
  ui::Text* score = ui::CreateText(board, "Score", "0", 64, {320, 80}, engine::Color::White(), true);
  ui::RectTransform::Of(score->GetObject())->Place({0, 1}, {320, 80});
  score->SetAlignment(ui::TextAnchor::MiddleLeft);
  score->SetOutline(engine::Color::Hex(0x0b1020, 0.8f), 3);
  EnergyBar* bar = EnergyBar::Create(board, "EnergyBar", {240, 30});
  ui::RectTransform::Of(bar->GetObject())->Place({0, 1}, {240, 30}, {0, -96});
  ui::Text* hint = ui::CreateText(canvas->GetObject(), "Hint", "Swipe up from the ball", 24, {600, 40},
                                  engine::Color(1, 1, 1, 0.75f));
  ui::RectTransform::Of(hint->GetObject())->Place({0.5f, 0}, {600, 40}, {0, 18});

  auto* scoring = ball->AddComponent<SwipeDemoScore>();
  scoring->core = core;
  scoring->score.text = score;
  scoring->player.energyBar = bar;
  scoring->plusScore = PlusScoreText::Create(canvas->GetObject(), "PlusScore", {0, 170});

  if (GameOptions::Bot()) {
    auto* bot = scene.CreateObject("SwipeDemoBot")->AddComponent<SwipeDemoBot>();
    bot->core = core;
    bot->ring = court.ring;
  }
}

}  // namespace

HF_REGISTER_SCENE("swipe-demo", BuildSwipeDemo);

}  // namespace game
