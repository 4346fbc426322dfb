/*
 * Runs the hoop's bonus from draw to fade and fans a goal out to the effects, the net and the
 * crowd. ShowBonus draws a slot by weight, looks up its kind, value and tint in one table, and
 * starts a fade that Update carries on frame by frame through ApplyAlpha. HideBonus resets that
 * state at once, and must come before another ShowBonus can draw.
 */
#include "game/court/hoop_core.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/court/crowd_core.h"
#include "game/court/net_core.h"

namespace game {
namespace {

struct Slot {
  HoopBonusType type;
  int value;
  int tint;
};
constexpr std::array<Slot, HoopCore::kSlotCount> kSlots{{
    {HoopBonusType::SCORE, 2, 0},
    {HoopBonusType::SCORE, 4, 1},
    {HoopBonusType::SCORE, 6, 2},
    {HoopBonusType::BALL, 1, 1},
    {HoopBonusType::TIME, 5, 0},
}};

// A list shorter than five slots reads as if padded with zeros, so a mode may set fewer weights.
int Weight(const std::vector<int>& probs, int slot) {
  return slot < static_cast<int>(probs.size()) ? std::max(0, probs[slot]) : 0;
}

}  // namespace

void HoopCore::Start() { HideBonus(); }

engine::Vector3 HoopCore::PlayerPosition() const {
  engine::Object* node = _playerTargetPos.Get();
  return node ? node->Position() : engine::Vector3(0);
}

// ---- weights and the draw ----

void HoopCore::SetPercent(int p1, int p2, int p3) { _probs = {p1 / 3, p1 / 3, p1 / 3, p2, p3}; }

void HoopCore::SetPercent(const std::vector<int>& probs) { _probs = probs; }

// With weights 33, 33, 33, 0, 0 and r = 34, slot 0 covers 1 to 33 and slot 1 covers 34 to 66, so
// slot 1 wins. A zero weight covers no r at all.
int HoopCore::SlotForDraw(const std::vector<int>& probs, int r) {
  int sum = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    const int w = Weight(probs, i);
    if (sum < r && r <= sum + w) return i;
    sum += w;
  }
  return -1;
}

// The cap means weights of 60 and 60 give slot 1 only 61 to 100.
int HoopCore::DrawTop(const std::vector<int>& probs) {
  int sum = 0;
  for (int i = 0; i < kSlotCount; ++i) sum += Weight(probs, i);
  return std::min(sum, 100);
}

HoopBonusType HoopCore::SlotType(int slot) {
  return slot >= 0 && slot < kSlotCount ? kSlots[slot].type : HoopBonusType::NONE;
}
int HoopCore::SlotValue(int slot) { return slot >= 0 && slot < kSlotCount ? kSlots[slot].value : 0; }
int HoopCore::SlotTint(int slot) { return slot >= 0 && slot < kSlotCount ? kSlots[slot].tint : 0; }

engine::Color HoopCore::EdgeColor(int tint) const {
  if (tint >= 0 && tint < static_cast<int>(_edgeColors.size())) return _edgeColors[tint];
  return engine::Color::White();
}

// ---- show and hide ----

void HoopCore::ShowBonus() {
  if (_isShowing) return;
  const int top = DrawTop(_probs);
  if (top <= 0) return;  // every weight is 0: there is no bonus to show
  _isShowing = true;
  EventBonusShow.Raise(true);

  // r stays within the weights' sum, so SlotForDraw finds a slot here and the index below is not
  // -1.
  const int r = engine::Random::Range(1, top + 1);
  const int slot = SlotForDraw(_probs, r);
  _bonusType = SlotType(slot);
  _value = SlotValue(slot);
  if (engine::render::MeshRenderer* image = _bonusImage.Get())
    if (slot < static_cast<int>(_bonusSprites.size()) && _bonusSprites[slot])
      image->OwnMaterial().texture = _bonusSprites[slot];
  // Set before ApplyAlpha, which paints the edge from it.
  _tint = EdgeColor(SlotTint(slot));

  _fade = 0;
  _fading = true;
  ApplyAlpha(0);
  if (engine::render::ParticleSystem* hit = _hitEffect.Get()) hit->SetStartColor(_tint.WithAlpha(1));
}

// The event is raised even when no bonus was on show, as happens from Start.
void HoopCore::HideBonus() {
  _isShowing = false;
  EventBonusShow.Raise(false);
  _fading = false;
  _fade = 0;
  ApplyAlpha(0);
  _bonusType = HoopBonusType::NONE;
  _value = 0;
}

void HoopCore::Update() {
  if (!_fading) return;
  // A frame of 0.05 s adds 0.25, so the fade takes four such frames.
  _fade = std::min(1.0f, _fade + engine::Time::DeltaTime() / kFadeSeconds);
  if (_fade >= 1) _fading = false;
  ApplyAlpha(_fade);
}

void HoopCore::ApplyAlpha(float alpha) {
  if (engine::render::MeshRenderer* edge = _hoopEdge.Get()) edge->OwnMaterial().color = _tint.WithAlpha(alpha);
  if (engine::render::MeshRenderer* image = _bonusImage.Get()) {
    engine::render::Material& m = image->OwnMaterial();
    // Only alpha changes, so the sign keeps its own colours while the edge takes the tint.
    m.color = m.color.WithAlpha(alpha);
  }
}

// ---- effects ----

void HoopCore::PlayGoalEffect(int index) {
  // An index out of range also skips the confetti, ripple and cheer; an empty entry skips only its
  // own effect.
  if (index < 0 || index >= static_cast<int>(_goalEffects.size())) return;
  if (engine::render::ParticleSystem* effect = _goalEffects[index].Get()) effect->Play();
  if (engine::render::ParticleSystem* confetti = _confetti.Get()) confetti->Play();
  if (NetCore* net = NetCore::share) net->Ripple();
  if (CrowdCore* crowd = CrowdCore::share) crowd->Cheer();
}

void HoopCore::PlayHitEffect() {
  if (!_isShowing) return;
  if (engine::render::ParticleSystem* effect = _hitEffect.Get()) effect->Play();
}

}  // namespace game
