#pragma once
// The floating texts' animation.
//
// ScoreAnimate puts an animated text back to the pose and colour it had when it was created
// each time it is shown, so its animation always starts from the same state, and hides it when
// the animation ends (AnimationComplete, called by the animation).
//
// ScorePopClip is the animation the floating goal texts play each time they are shown: in
// about a second the text rises, pops in (grows past its size and settles) and fades out, then
// the clip calls its onComplete (the label's AnimationComplete, which hides it). It runs on game
// time, so a pause holds it. Showing a text that is still playing lets the clip play on.
#include <functional>

#include "engine/core/component.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

namespace game {

class ScoreAnimate : public engine::Component {
 public:
  // ---- recorded when created ----
  engine::Vector3 _startPos{0};
  engine::Color _startColor = engine::Color::White();
  engine::Vector3 _startScale{1};
  engine::Vector3 _startRotate{0};

  /// Records the pose and the colour of the text on this object (if any). A UI object's
  /// position is recorded as its anchored position, so the text comes back to its place on the
  /// canvas even after the screen changed size.
  void Awake() override;
  /// Back to the recorded pose and colour.
  void OnEnable() override;
  /// Hides the text.
  void AnimationComplete();

 private:
  engine::Vector2 _startAnchored{0};
  bool _hasRect = false;
  bool _hasText = false;
};

class ScorePopClip : public engine::Component {
 public:
  // ---- scene data ----
  /// Seconds the clip lasts.
  float _duration = 1.0f;
  /// How far the text rises over the clip, in its parent's units (design units on a canvas).
  float _rise = 110;
  /// Share of the rise over the clip's seconds.
  engine::AnimationCurve _lift;
  /// Scale factor over the clip's seconds: the pop.
  engine::AnimationCurve _scale;
  /// Opacity over the clip's seconds (through a CanvasGroup on the object).
  engine::AnimationCurve _alpha;
  /// Runs when the clip ends; without it the object is simply deactivated.
  std::function<void()> onComplete;

  ScorePopClip();

  /// Seconds into the clip.
  float Elapsed() const { return _time; }
  bool Playing() const { return _playing; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();

  float _time = 0;
  bool _playing = false;
  bool _baseTaken = false;
  engine::Vector3 _basePos{0};
  engine::Vector3 _baseScale{1};
};

}  // namespace game
