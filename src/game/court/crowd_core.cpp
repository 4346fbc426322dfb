#include "game/court/crowd_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace game {

using engine::Vector3;

void CrowdCore::Cheer() {
  _mood = CrowdMood::Cheer;
  _moodLeft = reactSeconds;
}

void CrowdCore::Groan() {
  _mood = CrowdMood::Groan;
  _moodLeft = reactSeconds;
}

float CrowdCore::Strength() const {
  // The reaction swells in fast and fades over its last second.
  if (_mood == CrowdMood::Idle) return 0.0f;
  return std::clamp(std::min((reactSeconds - _moodLeft) * 6.0f, _moodLeft), 0.0f, 1.0f);
}

namespace {
constexpr float kTau = 2 * engine::math::kPi;
float Now() { return static_cast<float>(engine::Time::GameTime()); }
}  // namespace

float CrowdCore::Lift(std::size_t i) const {
  if (i >= spectators.size()) return 0.0f;
  const float t = Now(), phase = spectators[i].phase;
  // Idle: a slow sway in the seat.
  float lift = 0.015f * std::sin(kTau * (0.45f * t + phase));
  // Cheering: on their feet and bouncing, each a little out of step. Groaning: slumped.
  if (_mood == CrowdMood::Cheer) lift += Strength() * (0.18f + 0.22f * std::abs(std::sin(kTau * (1.6f * t + phase))));
  else if (_mood == CrowdMood::Groan) lift -= Strength() * 0.07f;
  return lift;
}

float CrowdCore::Lean(std::size_t i) const {
  if (i >= spectators.size()) return 0.0f;
  // Idle: an occasional shift forward and back.
  float lean = 4.0f * std::sin(kTau * (0.21f * Now() + spectators[i].phase * 1.7f));
  if (_mood == CrowdMood::Cheer) lean -= Strength() * 8.0f;
  else if (_mood == CrowdMood::Groan) lean += Strength() * 24.0f;
  return lean;
}

void CrowdCore::Pose(std::size_t i, float lift, float lean) {
  const Spectator& s = spectators[i];
  engine::Matrix4 m = glm::translate(engine::Matrix4(1), s.seat + Vector3(0, lift, 0));
  m = glm::rotate(m, s.yaw * engine::math::kDeg2Rad, Vector3(0, 1, 0));
  m = glm::rotate(m, lean * engine::math::kDeg2Rad, Vector3(1, 0, 0));
  m = glm::scale(m, Vector3(s.scale));
  batch->SetTransform(static_cast<std::size_t>(s.body), m);
  batch->SetTransform(static_cast<std::size_t>(s.head), glm::translate(m, headOffset));
}

void CrowdCore::Update() {
  if (!batch) return;
  const float dt = engine::Time::DeltaTime();
  if (dt <= 0 && _posed) return;  // paused: everyone holds still
  if (_moodLeft > 0) {
    _moodLeft -= dt;
    if (_moodLeft <= 0) _mood = CrowdMood::Idle;
  }
  // The poses are written at kPoseRate, not every frame: the crowd is far off and moves
  // slowly, and every pose rewrites the whole batch. Nor while the last poses wait to be drawn.
  _sincePose += dt;
  if (_posed && (_sincePose < 1.0f / kPoseRate || !batch->Seen())) return;
  _sincePose = 0;
  _posed = true;
  for (std::size_t i = 0; i < spectators.size(); ++i) Pose(i, Lift(i), Lean(i));
  // Normals stay as laid down: a lean of a few degrees changes the light on a body too little
  // to be worth rewriting them.
  batch->Apply(false);
}

}  // namespace game
