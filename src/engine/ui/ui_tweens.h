#pragma once
// Tweens of UI properties, on top of the engine's generic tweens (engine/tween/tween.h): the
// component is the target, so a destroyed widget simply stops its tweens, and every result is
// an engine::Tween that takes eases, delays, loops, real time and callbacks as usual.
//
//   ui::TweenFade(title, 0, 0.3f).SetRealTime();
//   ui::TweenAnchorPos(frame, {0, 0}, 0.5f).SetEase(Ease::OutQuad).SetRealTime();
//   ui::TweenText(label, "Extra Time", 1.0f);   // letter by letter, colour tags kept whole
#include <string>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Text;

/// The graphic's colour (alpha included) to `to`.
Tween TweenColor(Graphic* g, Color to, float seconds);
/// The graphic's alpha (0 to 1) to `to`, keeping its colour.
Tween TweenFade(Graphic* g, float to, float seconds);
/// A whole subtree's alpha.
Tween TweenFade(CanvasGroup* group, float to, float seconds);
/// An Image's fill amount (0 to 1).
Tween TweenFillAmount(Image* image, float to, float seconds);
/// Writes `text` into the label letter by letter, starting from an empty label.
Tween TweenText(Text* label, std::string text, float seconds);
/// The rect's anchored position (design units).
Tween TweenAnchorPos(RectTransform* rect, Vector2 to, float seconds);
/// The rect's size delta (design units).
Tween TweenSizeDelta(RectTransform* rect, Vector2 to, float seconds);
/// The object's local scale, uniformly (a pop is TweenScale(o, 1.2f, 0.1f) then back to 1).
Tween TweenScale(Object* object, float to, float seconds);
/// A slider's value.
Tween TweenValue(Slider* slider, float to, float seconds);

}  // namespace engine::ui
