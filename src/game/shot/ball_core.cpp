/*
 * Runs a ball's life in play, from its contacts to its removal. Collisions are passed to the
 * owning shooter, and touching the floor also starts a timer that Update advances until the ball
 * is deactivated. Balls of the same look share one material through a cache.
 */
#include "game/shot/ball_core.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/player/ball_profile.h"
#include "game/player/global_data.h"
#include "game/shot/ball_template.h"
#include "game/shot/shoot_base.h"

#include <map>
#include <tuple>

namespace game {

void BallCore::Awake() {
  audioSource = GetObject()->GetComponent<engine::AudioSource>();
  // Read once per ball: a ball keeps the volume it was made with.
  const bool soundOn = GlobalData::share ? GlobalData::share->IsAudioOn() : true;
  if (audioSource) audioSource->SetVolume(soundOn ? 1.0f : 0.0f);
}

void BallCore::Start() {
  dropDown = false;
  delayTimer = 0;
}

void BallCore::Update() {
  if (dropDown) FadeOut();
}

void BallCore::FadeOut() {
  delayTimer += engine::Time::DeltaTime();
  // The limit must be passed, not just reached: with frames of 0.5 s the total of 2.0 still waits
  // and 2.5 removes the ball. Flag and timer are cleared first, so a reused ball begins a fresh
  // count.
  if (delayTimer > kDropOutSeconds) {
    dropDown = false;
    delayTimer = 0;
    GetObject()->SetActive(false);
  }
}

void BallCore::BallFire(bool on) {
  if (engine::Object* f = fire.Get()) f->SetActive(on);
}

void BallCore::SetDropDown() {
  dropDown = true;
  BallFire(false);
}

void BallCore::PlayRandomClip(const std::vector<engine::AudioClipPtr>& clips, float volume) {
  if (clips.empty() || !audioSource) return;
  // The upper bound is exclusive: three clips give an index from 0 to 2.
  const auto& clip = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
  if (clip) audioSource->PlayOneShot(clip, volume);
}

void BallCore::OnCollisionEnter(const engine::Collision& collision) {
  // The drop-out starts before the shooter is told, so its handler already sees `dropDown` set on
  // a floor contact.
  if (collision.other && collision.other->CompareTag("Floor")) SetDropDown();
  if (ShootBase* shooter = owner.Get()) shooter->OnBallCollisionEnter(this, collision);
}

void BallCore::OnCollisionStay(const engine::Collision& collision) {
  if (ShootBase* shooter = owner.Get()) shooter->OnBallCollisionStay(this, collision);
}

void BallCore::OnTriggerEnter(const engine::Collision& collision) {
  if (ShootBase* shooter = owner.Get()) shooter->OnBallTriggerEnter(this, collision);
}

engine::render::MaterialPtr BallCore::MaterialFor(const BallProfile& profile) {
  const BallLook& look = profile.look;
  // Textures are drawn once per look: balls made later share them.
  using Rgb = std::tuple<float, float, float>;
  using Key = std::tuple<Rgb, Rgb, Rgb, int>;
  static std::map<Key, engine::render::MaterialPtr> cache;
  auto rgb = [](const engine::Color& c) { return Rgb{c.r, c.g, c.b}; };
  // The key leaves out the profile's name and the colours' alpha. Two profiles that differ only in
  // those share one material, which carries the name of whichever came first.
  const Key key{rgb(look.baseColor), rgb(look.seamColor), rgb(look.accentColor),
                static_cast<int>(look.pattern)};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto material = BallTemplate::Material(look, "Ball " + profile.name);
  cache.emplace(key, material);
  return material;
}

}  // namespace game
