#include "game/hud/score_animate.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

namespace ui = engine::ui;

// ---- ScoreAnimate ----

void ScoreAnimate::Awake() {
  engine::Object* self = GetObject();
  if (auto* rect = self->GetComponent<ui::RectTransform>()) {
    _hasRect = true;
    _startAnchored = rect->AnchoredPosition();
  }
  _startPos = self->Position();
  _startScale = self->LocalScale();
  _startRotate = self->EulerAngles();
  if (auto* text = self->GetComponent<ui::Text>()) {
    _hasText = true;
    _startColor = text->GetColor();
  }
}

void ScoreAnimate::OnEnable() {
  engine::Object* self = GetObject();
  if (_hasRect) {
    if (auto* rect = self->GetComponent<ui::RectTransform>()) rect->SetAnchoredPosition(_startAnchored);
  } else {
    self->SetPosition(_startPos);
  }
  self->SetLocalScale(_startScale);
  self->SetEulerAngles(_startRotate);
  if (_hasText)
    if (auto* text = self->GetComponent<ui::Text>()) text->SetColor(_startColor);
}

void ScoreAnimate::AnimationComplete() { GetObject()->SetActive(false); }

// ---- ScorePopClip ----

ScorePopClip::ScorePopClip() {
  // Rises fast and slows down, like something tossed up.
  _lift = engine::AnimationCurve({{0.0f, 0.0f, 2.6f, 2.6f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  // Bursts in from small, overshoots by a quarter and settles.
  _scale = engine::AnimationCurve({{0.0f, 0.35f, 9.0f, 9.0f},
                                   {0.13f, 1.25f, 0.0f, 0.0f},
                                   {0.3f, 1.0f, 0.0f, 0.0f},
                                   {1.0f, 1.0f, 0.0f, 0.0f}});
  // Quick to appear, readable for half a second, then gone.
  _alpha = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 14.0f},
                                   {0.07f, 1.0f, 0.0f, 0.0f},
                                   {0.6f, 1.0f, 0.0f, -2.5f},
                                   {1.0f, 0.0f, -2.5f, 0.0f}});
}

void ScorePopClip::Awake() {
  if (!GetObject()->GetComponent<ui::CanvasGroup>()) GetObject()->AddComponent<ui::CanvasGroup>();
}

void ScorePopClip::OnEnable() {
  _time = 0;
  _playing = true;
  // The start pose is read at the first frame, after every component of the object (the
  // ScoreAnimate that puts it back, for one) has been enabled.
  _baseTaken = false;
  if (auto* group = GetObject()->GetComponent<ui::CanvasGroup>()) group->SetAlpha(_alpha.Evaluate(0));
}

void ScorePopClip::Update() {
  if (!_playing) return;
  if (!_baseTaken) {
    _basePos = GetObject()->LocalPosition();
    _baseScale = GetObject()->LocalScale();
    _baseTaken = true;
  } else {
    _time += engine::Time::DeltaTime();
  }
  Apply();
  if (_time < _duration) return;
  _playing = false;
  if (onComplete) onComplete();
  else GetObject()->SetActive(false);
}

void ScorePopClip::Apply() {
  engine::Object* self = GetObject();
  const float t = _time < _duration ? _time : _duration;
  self->SetLocalPosition(_basePos + engine::Vector3(0, _rise * _lift.Evaluate(t), 0));
  self->SetLocalScale(_baseScale * _scale.Evaluate(t));
  if (auto* group = self->GetComponent<ui::CanvasGroup>()) group->SetAlpha(_alpha.Evaluate(t));
}

}  // namespace game
