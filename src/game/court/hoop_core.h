#pragma once
// HoopCore: the hoop of the court. It tells the match controllers where shooters stand, shows
// and hides the hoop bonus (a prize on the board that a shot banked off the board takes), draws
// the bonus's kind at random from weights each game mode sets, and plays the hoop's particle
// effects. The hoop itself never moves.
//
// The bonus slots, drawn by weight:
//   slot  weight     kind   value  picture            edge tint
//   0     _probs[0]  SCORE  2      _bonusSprites[0]   _edgeColors[0]
//   1     _probs[1]  SCORE  4      _bonusSprites[1]   _edgeColors[1]
//   2     _probs[2]  SCORE  6      _bonusSprites[2]   _edgeColors[2]
//   3     _probs[3]  BALL   1      _bonusSprites[3]   _edgeColors[1]
//   4     _probs[4]  TIME   5      _bonusSprites[4]   _edgeColors[0]
//
// The draw: weights are percent of a draw r from 1 to 100; slot i wins when the weights before
// it sum to less than r and r is at most that sum plus its own weight. When the first five
// weights sum to less than 100 (33, 33, 33, 0, 0 from SetPercent(100, 0, 0), or a journey
// level's own list), r is drawn from 1 to that sum instead, so every bonus on show is a real
// bonus and the slots keep their proportions. When they sum to 0 (or less) no bonus can be
// drawn and ShowBonus does nothing. Negative weights count as 0; weights past the fifth are
// ignored.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/image.h"
#include "game/common/shot_types.h"

namespace engine {
class Object;
namespace render {
class MeshRenderer;
class ParticleSystem;
}  // namespace render
}  // namespace engine

namespace game {

class HoopCore : public engine::Component {
 public:
  static constexpr int kSlotCount = 5;
  /// Seconds the sign and the edge take to fade in.
  static constexpr float kFadeSeconds = 0.2f;

  /// The hoop of the running scene (set when created, cleared when destroyed).
  static inline HoopCore* share = nullptr;
  engine::Share<HoopCore> _shareSlot{this};
  /// Raised with true when the bonus is shown and with false when it is hidden.
  static inline engine::Event<bool> EventBonusShow;

  // ---- scene data ----
  /// Weights of the five bonus slots, in percent of a draw from 1 to 100.
  std::vector<int> _probs{34, 33, 33, 0, 0};
  /// The board's edge frame, tinted with the bonus colour (its renderer's own material).
  engine::Ref<engine::render::MeshRenderer> _hoopEdge;
  /// Tints; entries 0 to 2 are used.
  std::vector<engine::Color> _edgeColors;
  /// The bonus sign on the board (its renderer's own material carries the picture).
  engine::Ref<engine::render::MeshRenderer> _bonusImage;
  /// One picture per bonus slot.
  std::vector<engine::render::TexturePtr> _bonusSprites;
  /// Where shooters stand.
  engine::Ref<engine::Object> _playerTargetPos;
  /// One effect per goal kind, indexed by the GoalType value.
  std::vector<engine::Ref<engine::render::ParticleSystem>> _goalEffects;
  /// Confetti over the hoop, thrown with every goal effect.
  engine::Ref<engine::render::ParticleSystem> _confetti;
  /// Played when a ball hits the board while the bonus is on show.
  engine::Ref<engine::render::ParticleSystem> _hitEffect;

  // ---- state ----
  HoopBonusType _bonusType = HoopBonusType::NONE;
  int _value = 0;
  bool _isShowing = false;

  // ---- properties ----
  HoopBonusType BonusType() const { return _bonusType; }
  int BonusValue() const { return _value; }
  bool IsBonusShow() const { return _isShowing; }
  /// World position of `_playerTargetPos` (the origin when it is missing), metres.
  engine::Vector3 PlayerPosition() const;

  // ---- operations ----
  /// The mode's weights for score, ball and time bonuses: the score share is split evenly over
  /// the three score values (integer division): [p1/3, p1/3, p1/3, p2, p3].
  void SetPercent(int p1, int p2, int p3);
  /// A journey level's own five weights.
  void SetPercent(const std::vector<int>& probs);
  /// Draws a bonus and fades it in; nothing while one is on show (or when no slot can win).
  void ShowBonus();
  /// Takes the bonus off the board at once and raises EventBonusShow(false).
  void HideBonus();
  /// Plays `_goalEffects[index]` (index: the GoalType value) with the confetti, the net's ripple
  /// and the crowd's cheer; nothing for an unknown index.
  void PlayGoalEffect(int index);
  /// Plays the board-hit effect, only while the bonus is on show.
  void PlayHitEffect();

  // ---- the draw, exposed for tests and tools ----
  /// The slot that a draw r (1 to 100) picks from the weights, or -1 when none does.
  static int SlotForDraw(const std::vector<int>& probs, int r);
  /// The top of the draw's range (see the header's note): 100, or the weights' sum when it is
  /// less; 0 when no slot can win.
  static int DrawTop(const std::vector<int>& probs);
  /// The kind and value of a slot (NONE, 0 for any other index).
  static HoopBonusType SlotType(int slot);
  static int SlotValue(int slot);
  /// Index into _edgeColors of a slot's tint.
  static int SlotTint(int slot);

  /// Alpha of the sign and the edge right now (0 hidden, 1 fully shown).
  float FadeAlpha() const { return _fade; }

  void Start() override;
  void Update() override;

 private:
  void ApplyAlpha(float alpha);
  engine::Color EdgeColor(int tint) const;

  float _fade = 0;
  bool _fading = false;
  engine::Color _tint = engine::Color::White();
};

}  // namespace game
