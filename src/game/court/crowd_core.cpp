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

float CrowdCore::Lift(std::size_t i) const { return i < _lift.size() ? _lift[i] : 0.0f; }
float CrowdCore::Lean(std::size_t i) const { return i < _lean.size() ? _lean[i] : 0.0f; }

void CrowdCore::Pose(std::size_t i, float /*t*/, float lift, float lean) {
  const Spectator& s = spectators[i];
  _lift[i] = lift;
  _lean[i] = lean;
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
  if (dt <= 0 && !_lift.empty()) return;  // paused: everyone holds still
  _lift.resize(spectators.size(), 0.0f);
  _lean.resize(spectators.size(), 0.0f);
  if (_moodLeft > 0) {
    _moodLeft -= dt;
    if (_moodLeft <= 0) _mood = CrowdMood::Idle;
  }
  // The poses are written at kPoseRate, not every frame: the crowd is far off and moves
  // slowly, and every pose rewrites the whole batch.
  _sincePose += dt;
  if (!_lift.empty() && _sincePose < 1.0f / kPoseRate) return;
  _sincePose = 0;
  // The reaction swells in fast and fades over its last second.
  const float strength = _mood == CrowdMood::Idle ? 0.0f : std::clamp(std::min((reactSeconds - _moodLeft) * 6.0f, _moodLeft), 0.0f, 1.0f);
  const float t = static_cast<float>(engine::Time::GameTime());
  constexpr float kTau = 2 * engine::math::kPi;
  for (std::size_t i = 0; i < spectators.size(); ++i) {
    const Spectator& s = spectators[i];
    // Idle: a slow sway and an occasional shift in the seat.
    float lift = 0.015f * std::sin(kTau * (0.45f * t + s.phase));
    float lean = 4.0f * std::sin(kTau * (0.21f * t + s.phase * 1.7f));
    if (_mood == CrowdMood::Cheer) {
      // On their feet and bouncing, each a little out of step.
      lift += strength * (0.18f + 0.22f * std::abs(std::sin(kTau * (1.6f * t + s.phase))));
      lean -= strength * 8.0f;
    } else if (_mood == CrowdMood::Groan) {
      lift -= strength * 0.07f;
      lean += strength * 24.0f;
    }
    Pose(i, t, lift, lean);
  }
  // Normals stay as laid down: a lean of a few degrees changes the light on a body too little
  // to be worth rewriting them.
  batch->Apply(false);
}

}  // namespace game
