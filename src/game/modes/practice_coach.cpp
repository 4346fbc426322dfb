#include "game/modes/practice_coach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/court/hoop_trigger.h"
#include "game/hud/shot_card.h"
#include "game/shot/ball_core.h"
#include "game/shot/player_shooter.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

namespace {
std::string Fixed(float v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
  return buf;
}
}  // namespace

std::string PracticeCoach::Title(const Report& r) {
  if (!r.goal) return "Miss";
  switch (r.type) {
    case GoalType::CLEAR: return "Clean goal";
    case GoalType::NORMAL: return "Goal off the ring";
    case GoalType::HOOP: return "Bank shot";
  }
  return "Goal";
}

std::vector<std::string> PracticeCoach::Lines(const Report& r) {
  std::vector<std::string> lines;
  const int pace = static_cast<int>(std::lround(std::fabs(r.lengthShare) * 100));
  lines.push_back(pace == 0 ? "on pace" : engine::Str(pace, " % ", r.lengthShare > 0 ? "long" : "short"));
  const float aim = std::fabs(r.aimDegrees);
  if (r.bank)
    lines.push_back("aimed at the board");
  else
    lines.push_back(aim < 0.05f ? "aim straight"
                                : engine::Str("aim ", Fixed(aim, 1), "\u00b0 ", r.aimDegrees > 0 ? "right" : "left"));
  std::string touched;
  for (auto [hit, name] : {std::pair{r.ring, "ring"}, {r.board, "board"}, {r.net, "net"}})
    if (hit) touched += engine::Str(touched.empty() ? "" : ", ", name);
  lines.push_back(touched.empty() ? "touched nothing" : "touched " + touched);
  if (!r.goal) {
    if (!r.reachedRing) {
      lines.push_back("short: under the ring");
    } else {
      std::string where;
      if (std::fabs(r.longBy) >= 0.005f)
        where = engine::Str(Fixed(std::fabs(r.longBy), 2), " m ", r.longBy > 0 ? "long" : "short");
      if (std::fabs(r.rightBy) >= 0.005f)
        where += engine::Str(where.empty() ? "" : ", ", Fixed(std::fabs(r.rightBy), 2), " m ",
                             r.rightBy > 0 ? "right" : "left");
      lines.push_back(where.empty() ? "over the middle" : where);
    }
  }
  return lines;
}

void PracticeCoach::Start() {
  engine::Scene* scene = GetScene();
  engine::Object* canvas = scene->Find("Canvas");
  if (!canvas) canvas = engine::ui::CreateCanvas(*scene, "Canvas")->GetObject();
  // Under the score and the fire bar, beside the board: clear of the ball and the floating score.
  _card = ShotCard::Create(canvas, "ShotCard", {14, 150});
  engine::Object* arc = scene->CreateObject("CoachArc");
  _arc = arc;
  auto look = engine::render::Material::MakeTransparent(engine::Color::Hex(0xffffff, 0.45f));
  auto mesh = engine::render::meshes::Sphere(0.028f, 10, 6);
  // arcDots counts only here: DrawArc works with the dots made now, so changing it later has no
  // effect. They share one mesh and one material.
  for (int i = 0; i < arcDots; ++i) {
    engine::Object* dot = arc->CreateChild("Dot");
    dot->SetLayer(engine::kIgnoreRaycastLayer);
    dot->AddComponent<engine::render::MeshRenderer>(mesh, look);
    dot->SetActive(false);
    _dots.emplace_back(dot);
  }
}

void PracticeCoach::OnEnable() {
  Listen(ShootBase::EventShoot, &PracticeCoach::OnShoot);
  if (ShootTest* s = shooter.Get()) {
    Listen(s->EventOnGoal, &PracticeCoach::OnGoal);
    Listen(s->EventOnFail, &PracticeCoach::OnFail);
    Listen(s->EventBallCollision, &PracticeCoach::OnBallCollision);
    Listen(s->EventBallTrigger, &PracticeCoach::OnBallTrigger);
  }
}

void PracticeCoach::HideArc() {
  // LateUpdate calls this on every frame without a drag; the flag saves walking the dots each
  // time.
  if (!_arcShown) return;
  for (const auto& d : _dots)
    if (engine::Object* o = d.Get()) o->SetActive(false);
  _arcShown = false;
}

void PracticeCoach::LateUpdate() {
  ShootTest* s = shooter.Get();
  const bool dragging = s && s->BallIsReady() && s->CameraIsReady() && engine::Input::PointerHeld();
  if (!dragging) {
    HideArc();
    return;
  }
  DrawArc();
}

void PracticeCoach::DrawArc() {
  ShootTest* s = shooter.Get();
  BallCore* core = s->CurrentBall();
  engine::PhysicsWorld* world = engine::Physics::ActiveWorld();
  const float height = static_cast<float>(std::max(engine::Screen::Height(), 1));
  const float f = (s->_curPos.y - s->_beginPos.y) / height;
  if (!core || !world || !s->_ringTrans || f <= 0.1f) {
    HideArc();
    return;
  }
  engine::Object* ball = core->GetObject();
  auto* rb = ball->GetComponent<engine::Rigidbody>();
  if (!rb) return;
  // A bank whose point is still being searched for has no arc yet (a frame or two of the drag).
  if (s->BankPending()) {
    HideArc();
    return;
  }
  // What the release would do now: the shooter's own launch with the swipe so far (a bank shot
  // when the ball is aimed at the board's square).
  const float forward = s->ReleaseSpeed(f);
  const ShootBase::Launch launch = s->PlanLaunch(forward);
  // The arc ends where the ball meets the floor: the look-ahead stops there.
  const auto onFloor = [](const engine::AheadPath& p) {
    return std::any_of(p.touched.begin(), p.touched.end(),
                       [](const engine::AheadPath::Touch& t) { return t.object && t.object->CompareTag("Floor"); });
  };
  const float dt = engine::Time::FixedDeltaTime();
  const engine::AheadPath path = world->SimulateAhead(*rb, launch.velocity, launch.spin, arcSeconds, dt, onFloor);
  std::size_t end = path.points.size();
  for (const auto& t : path.touched)
    if (t.object && t.object->CompareTag("Floor")) end = std::min(end, static_cast<std::size_t>(t.step) + 1);
  // Dots as far apart as over the whole arc, however soon it ends.
  const std::size_t steps = static_cast<std::size_t>(std::ceil(arcSeconds / dt)) + 1;
  const std::size_t n = _dots.size();
  for (std::size_t i = 0; i < n; ++i) {
    engine::Object* dot = _dots[i].Get();
    if (!dot) continue;
    // The first dot a little ahead of the ball, so the arc reads as leaving it.
    const std::size_t at = 4 + i * (steps / std::max<std::size_t>(n, 1));
    const bool show = at < end;
    dot->SetActive(show);
    if (show) dot->SetPosition(path.points[at]);
  }
  _arcShown = true;
}

void PracticeCoach::OnShoot(ShootBase* base) {
  ShootTest* s = shooter.Get();
  if (base != s || !s) return;
  BallCore* core = s->CurrentBall();
  if (!core) return;
  HideArc();
  _report = {};
  const float planned = s->PlannedZVelocity();
  _report.speedShare = planned > 0 ? s->ZVelocity() / planned - 1.0f : 0.0f;
  const float height = static_cast<float>(std::max(engine::Screen::Height(), 1));
  const float taught = s->TaughtSwipe();
  _report.lengthShare = taught > 0 ? (s->_curPos.y - s->_beginPos.y) / height / taught - 1.0f : 0.0f;
  _report.aimDegrees = math::WrapAngle(core->GetObject()->LocalEulerAngles().y);
  _report.bank = s->AimedAtBoard();
  _ball = core;
  _tracking = true;
  _lastBallPos = core->GetObject()->Position();
}

void PracticeCoach::FixedUpdate() {
  // Where the ball came down through the ring's height, in the shooter's frame from the ring.
  ShootTest* s = shooter.Get();
  BallCore* core = _ball.Get();
  if (!_tracking || !s || !core || !s->_ringTrans) return;
  const Vector3 p = core->GetObject()->Position();
  const float ringY = s->_ringTrans->Position().y;
  // Only a fall through the ring's height counts, so the way up is ignored, and only the first
  // one. The crossing is interpolated between two physics steps: with the ring at 3.05, a drop
  // from 3.15 to 2.95 gives t = 0.5, the midpoint.
  if (!_report.reachedRing && _lastBallPos.y >= ringY && p.y < ringY) {
    const float t = (_lastBallPos.y - ringY) / std::max(_lastBallPos.y - p.y, 1e-6f);
    const Vector3 cross = _lastBallPos + (p - _lastBallPos) * t;
    const Vector3 rel = s->GetObject()->InverseTransformDirection(cross - s->_ringTrans->Position());
    _report.reachedRing = true;
    _report.longBy = rel.z;
    _report.rightBy = rel.x;
  }
  _lastBallPos = p;
}

void PracticeCoach::OnBallCollision(BallCore* ball, const engine::Collision& c) {
  if (!_tracking || ball != _ball.Get() || !c.other) return;
  const bool ring = c.other->CompareTag("ring"), board = c.other->CompareTag("Board");
  // Kept once set, so a later contact with something else does not erase it.
  _report.ring = _report.ring || ring;
  _report.board = _report.board || board;
  // A ball that meets the rim or the board before it comes down through the ring's height is
  // placed where it met them: after that bounce its path says nothing about the release.
  ShootTest* s = shooter.Get();
  if ((ring || board) && !_report.reachedRing && s && s->_ringTrans) {
    const Vector3 rel = s->GetObject()->InverseTransformDirection(ball->GetObject()->Position() - s->_ringTrans->Position());
    _report.reachedRing = true;
    _report.longBy = rel.z;
    _report.rightBy = rel.x;
  }
}

void PracticeCoach::OnBallTrigger(BallCore* ball, const engine::Collision& c) {
  if (!_tracking || ball != _ball.Get() || !c.other) return;
  // The lower trigger hangs in the net: a ball there has gone through it.
  if (HoopTrigger::KindOf(c.other) == TriggerKind::Net) _report.net = true;
}

void PracticeCoach::OnGoal(GoalType type, ShootBase*) {
  if (!_tracking) return;
  _report.goal = true;
  _report.net = true;  // heard before the coach's own trigger handler, maybe
  _report.type = type;
  ShowCard();
}

void PracticeCoach::OnFail(ShootBase*) {
  if (!_tracking) return;
  ShowCard();
}

void PracticeCoach::ShowCard() {
  // Later bounces of the same ball no longer alter the report, and a second result event shows no
  // second card. The report itself stays readable until the next shot.
  _tracking = false;
  if (ShotCard* card = _card.Get()) card->Show(Title(_report), Lines(_report));
}

}  // namespace game
