/*
 * Runs one showing of a text from activation to self-deactivation. OnEnable saves the colour and
 * resets the pose, FixedUpdate moves and fades the text, and switching the object off leads to
 * OnDisable, which readies colour and timer for the next showing.
 */
#include "game/panels/text_animate.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace game {

engine::ui::Text* TextAnimate::Label() const { return GetObject()->GetComponent<engine::ui::Text>(); }

// Taken once, before any drift, so later showings do not start from where the last one ended.
void TextAnimate::Awake() { startPos = GetObject()->LocalPosition(); }

void TextAnimate::OnEnable() {
  engine::Object* o = GetObject();
  o->SetLocalScale({1, 1, 1});
  if (engine::ui::Text* t = Label()) color = t->GetColor();
  engine::render::Camera* camera = engine::render::Camera::Main();
  if (engine::Object* p = pivot.Get(); p && camera) {
    const engine::Vector3 screen = camera->WorldToScreenPoint(p->Position());
    o->SetPosition({screen.x, screen.y, 0});
  } else {
    o->SetLocalPosition(startPos);
  }
  // One degree short of a half turn gives the slerp in FixedUpdate a definite shorter way round.
  if (rotate) o->SetLocalEulerAngles({0, 0, -179});
  if (scale) {
    engine::Sequence s = engine::Tweens::CreateSequence();
    s.Append(engine::Tweens::Scale(o, 1.2f, 0.1f)).Append(engine::Tweens::Scale(o, 1.0f, 0.1f));
  }
}

void TextAnimate::FixedUpdate() {
  const float step = engine::Time::FixedDeltaTime();
  timer += step;
  engine::Object* o = GetObject();
  if (timer > fadeDelay) {
    if (engine::ui::Text* t = Label()) {
      engine::Color c = t->GetColor();
      if (c.a > 0.01f) {
        // With fadeSpeed 4 a step takes 0.04, so full alpha lasts about 25 steps.
        c.a -= fadeSpeed * 0.01f;
        t->SetColor(c);
      } else {
        o->SetActive(false);
        return;
      }
    }
  }
  o->SetLocalPosition(o->LocalPosition() + engine::Vector3(step * 100 * xSpeed, step * 100 * ySpeed, 0));
  if (rotate) {
    const engine::Quaternion upright = engine::math::Euler({0, 0, 0});
    // Covers a share of the remaining angle: a step of 0.02 s turns it by 0.2 of what is left, so
    // it slows as it rights itself.
    o->SetLocalRotation(glm::slerp(o->LocalRotation(), upright, step * 10));
  }
}

void TextAnimate::OnDisable() {
  if (engine::ui::Text* t = Label()) t->SetColor(color.WithAlpha(1));
  timer = 0;
}

}  // namespace game
