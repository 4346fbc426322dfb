#pragma once
// CoinsAnimate: flies a stream of coins from one point to another when currency is won: one
// coin every `mRate` seconds, each spinning at random and moving from the source to the target
// with its speed shaped by `mMoveSpeedCurve` over its progress; a coin that arrives is removed.
// The flight time is the distance over `mMoveSpeed`, so a longer way takes longer; a zero
// distance flies coins that vanish at once.
//
// Coins are made by `mCoinPrefab`[kind] under this component's object (UI coins under a canvas:
// positions are then the canvas's world units, its pixels).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/subscriptions.h"
#include "engine/math/animation_curve.h"
#include "engine/math/math.h"

namespace game {

class CoinsAnimate : public engine::Component {
 public:
  static inline CoinsAnimate* share = nullptr;
  engine::Share<CoinsAnimate> _shareSlot{this};

  // ---- scene data ----
  /// One coin maker per currency kind (index = the kind passed to Play); makes it under parent.
  std::vector<std::function<engine::Object*(engine::Object* parent)>> mCoinPrefab;
  float mRate = 0.25f;        ///< seconds between two coins
  float mMoveSpeed = 2;       ///< world units per second
  engine::AnimationCurve mMoveSpeedCurve = engine::AnimationCurve::Constant(0, 1, 1);  ///< speed factor over progress 0..1
  float mRotateSpeed = 3;     ///< multiplier of each coin's random spin
  /// Where each kind's coins land (the money bar's counters); none: no flight for that kind.
  std::vector<engine::Ref<engine::Object>> mTargets;

  /// A payment a screen shows: the coin sound, and `count` coins of `kind` (0 coins, 1 cash)
  /// flying from `from` to their counter when the shared flight has one for them. Returns the
  /// flight's time, 0 without a flight.
  static float Pay(int kind, const engine::Object* from, int count = 10);

  /// Starts a flight on the shared instance; its time in seconds, 0 without one.
  static float Play(int kind, engine::Vector3 source, engine::Vector3 target, int count);
  /// Starts a flight of `count` (clamped to 1..20) coins of `kind`; returns its time in seconds.
  float BeginAnimation(int kind, engine::Vector3 source, engine::Vector3 target, int count);

  /// Coins in flight now (all flights).
  int CoinsInFlight() const { return _inFlight; }

 private:
  struct Coin {
    float mMoveTime = 0;
    engine::Ref<engine::Object> node;
    engine::Vector3 mRotateSpeed{0};
  };
  engine::Routine Flight(int kind, engine::Vector3 source, engine::Vector3 target, int count, float time);

  int _inFlight = 0;
};

}  // namespace game
