/*
 * Each function binds one property to the generic tween engine, mostly by handing over a getter, a
 * setter and the end value. The lambdas hold raw pointers, so the component is also passed as the
 * target, which ties the tween's life to it. Nothing is written here directly; the values change
 * as the returned tween runs.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine::ui {

// Each step writes the whole colour, so a TweenFade running on the same graphic competes for the
// alpha and the later write wins.
Tween TweenColor(Graphic* g, Color to, float seconds) {
  return Tweens::To<Color>(g, [g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, to, seconds);
}

Tween TweenFade(Graphic* g, float to, float seconds) {
  return Tweens::To<float>(g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, seconds);
}

// Writes to the group alone; a fade on a graphic inside it works on a separate value.
Tween TweenFade(CanvasGroup* group, float to, float seconds) {
  return Tweens::To<float>(group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                           to, seconds);
}

Tween TweenFillAmount(Image* image, float to, float seconds) {
  return Tweens::To<float>(image, [image] { return image->FillAmount(); },
                           [image](float f) { image->SetFillAmount(f); }, to, seconds);
}

Tween TweenText(Text* label, std::string text, float seconds) {
  // Read once, so changing the label's rich text setting later does not affect a running tween. A
  // null label is not dereferenced here and counts as rich.
  const bool rich = label ? label->RichText() : true;
  return Tweens::Text(label, [label](const std::string& s) { label->SetText(s); }, std::move(text), seconds, rich);
}

Tween TweenAnchorPos(RectTransform* rect, Vector2 to, float seconds) {
  return Tweens::To<Vector2>(rect, [rect] { return rect->AnchoredPosition(); },
                             [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, to, seconds);
}

Tween TweenSizeDelta(RectTransform* rect, Vector2 to, float seconds) {
  return Tweens::To<Vector2>(rect, [rect] { return rect->SizeDelta(); }, [rect](Vector2 s) { rect->SetSizeDelta(s); },
                             to, seconds);
}

// The target is the object itself, not a component, and Tweens::Scale supplies the reading and
// writing.
Tween TweenScale(Object* object, float to, float seconds) { return Tweens::Scale(object, to, seconds); }

Tween TweenValue(Slider* slider, float to, float seconds) {
  return Tweens::To<float>(slider, [slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); },
                           to, seconds);
}

}  // namespace engine::ui
