#pragma once
// BallCore: the component on every ball. It reports the ball's contacts to the shooter that made
// it (`owner`, set when the shooter adds the ball to its pool), which judges the shot and tells
// whoever watches that shooter; plays the ball's impact sounds; shows the fire effect; and takes
// a ball that has landed out of play two seconds later (deactivating it, which frees it for its
// shooter's pool). A ball without an owner (a court test's probe) reports to nobody.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/collision.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace game {

struct BallProfile;
class ShootBase;

class BallCore : public engine::Component {
 public:
  /// Seconds a ball stays in play after it was told to drop out.
  static constexpr float kDropOutSeconds = 2.0f;

  // ---- scene data ----
  /// The fire effect, active in fire mode.
  engine::Ref<engine::Object> fire;

  /// The shooter whose pool holds this ball: it hears every contact.
  engine::Ref<ShootBase> owner;

  // ---- state ----
  float delayTimer = 0;  ///< seconds since the ball was told to drop out
  bool dropDown = false;
  engine::Ref<engine::AudioSource> audioSource;  ///< found on the ball when it is created

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnTriggerEnter(const engine::Collision& collision) override;

  /// Shows or hides the fire effect.
  void BallFire(bool on);
  /// Starts the drop-out: the ball vanishes kDropOutSeconds later. A second call does not
  /// restart the count.
  void SetDropDown();
  /// Plays one clip of the list, chosen at random, once at `volume` (0 to 1) on top of what
  /// already sounds. An empty list plays nothing.
  void PlayRandomClip(const std::vector<engine::AudioClipPtr>& clips, float volume);
  /// One frame of the drop-out timer.
  void FadeOut();

  /// The material of a ball in play with this profile's look; one shared material per look.
  static engine::render::MaterialPtr MaterialFor(const BallProfile& profile);
};

}  // namespace game
