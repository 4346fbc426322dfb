#pragma once
// CrowdCore: the spectators on a venue's stands. Every spectator is two copies in one
// InstanceBatch (a body in a shirt colour, a head in a skin tone), so a whole crowd is one draw.
// They idle (a slow sway and shift, each on its own phase), jump and throw their weight up on a
// goal (Cheer) and slump forward with a groan on a miss (Groan); a reaction lasts `reactSeconds`
// and fades back into the idle. The hoop asks for the cheer with every goal effect; the player's
// shooter asks for the groan on a miss.
//
// The crowd moves in game time: paused, it freezes with the rest of the court. Its mood runs
// whether or not anything draws it; the poses are written into the batch only once the last
// ones have been drawn, so a headless run or a court not on screen writes none after the first.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/render/instance_batch.h"

namespace game {

enum class CrowdMood { Idle, Cheer, Groan };

class CrowdCore : public engine::Component {
 public:
  /// The crowd of the running scene (set when created, cleared when destroyed).
  static inline CrowdCore* share = nullptr;
  engine::Share<CrowdCore> _shareSlot{this};

  /// One seat taken: where the spectator sits (the batch object's frame), which way they face
  /// (degrees about Y), their own phase and size, and their two copies in the batch.
  struct Spectator {
    engine::Vector3 seat{0};
    float yaw = 0;
    float phase = 0;
    float scale = 1;
    int body = 0;  // instance index of the body
    int head = 0;  // instance index of the head
  };

  // ---- scene data ----
  std::shared_ptr<engine::render::InstanceBatch> batch;
  std::vector<Spectator> spectators;
  /// Where the head sits on the body's origin (the body's own frame, before scaling).
  engine::Vector3 headOffset{0, 0.62f, 0};
  float reactSeconds = 2.2f;
  /// Poses written a second.
  static constexpr float kPoseRate = 30.0f;

  void Cheer();
  void Groan();
  CrowdMood Mood() const { return _mood; }
  /// How far spectator i is lifted off their seat now (metres; below 0 when slumping).
  float Lift(std::size_t i) const;
  /// How far spectator i leans forward now (degrees).
  float Lean(std::size_t i) const;

  void Update() override;

 private:
  /// How far into its reaction the crowd is: 0 idle, 1 in full cry.
  float Strength() const;
  void Pose(std::size_t i, float lift, float lean);

  CrowdMood _mood = CrowdMood::Idle;
  float _moodLeft = 0;
  bool _posed = false;
  float _sincePose = 0;
};

}  // namespace game
