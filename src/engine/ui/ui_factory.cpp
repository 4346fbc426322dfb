/*
 * Builds ready-wired widgets under a parent object. The functions stack up: Child makes a sized
 * object, CreateImage and CreateText add a graphic to one, and the larger widgets combine these,
 * then hand the parts to the controlling component. What comes back is mostly that component, so
 * the caller can attach listeners or set values; the parts stay reachable as child objects under
 * fixed names such as "Text" or "Checkmark".
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

namespace {
// Relies on CreateUIObject giving the object a RectTransform, as the result of Of is used without
// a null check.
Object* Child(Object* parent, std::string name, Vector2 size) {
  Object* o = CreateUIObject(parent, std::move(name));
  RectTransform::Of(o)->SetSizeDelta(size);
  return o;
}
}  // namespace

EventSystem* CreateEventSystem(Scene& scene) {
  return scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
}

Image* CreateImage(Object* parent, std::string name, Vector2 size, std::string_view sprite, Color color) {
  Object* o = Child(parent, std::move(name), size);
  auto* image = o->AddComponent<Image>();
  if (!sprite.empty()) {
    image->SetSprite(Sprites::Get(sprite));
    // A sprite with a border is drawn sliced, so its corners keep their shape when the image is
    // wider or taller than the sprite.
    if (image->GetSprite().border.Any()) image->SetType(Image::Type::Sliced);
  }
  image->SetColor(color);
  return image;
}

Text* CreateText(Object* parent, std::string name, std::string text, int fontSize, Vector2 size, Color color,
                 bool bold) {
  Object* o = Child(parent, std::move(name), size);
  auto* t = o->AddComponent<Text>();
  // Without bold, the font the Text was constructed with stays.
  if (bold) t->SetFont(Font::Bold());
  t->SetText(std::move(text));
  t->SetFontSize(fontSize);
  t->SetColor(color);
  t->SetRaycastTarget(false);  // labels let taps through to what they label
  return t;
}

// Returns the object rather than the Image, ready to be passed as the parent of further widgets.
Object* CreatePanel(Object* parent, std::string name, Vector2 size, Color color) {
  return CreateImage(parent, std::move(name), size, "panel", color)->GetObject();
}

// The image sits on the button's own object and the label is a child that ignores raycasts, so a
// tap on the words lands on the image.
Button* CreateButton(Object* parent, std::string name, std::string label, Vector2 size, Color color, int fontSize) {
  Image* image = CreateImage(parent, std::move(name), size, "button", color);
  Object* o = image->GetObject();
  auto* button = o->AddComponent<Button>();
  button->SetTargetGraphic(image);
  Text* text = CreateText(o, "Text", std::move(label), fontSize, size, Color::White(), true);
  RectTransform::Of(text->GetObject())->Stretch({12, 8}, {12, 4});
  text->SetShadow(Color(0, 0, 0, 0.35f), {0, -2});
  // A long label shrinks to half the asked size at the least: 28 may go down to 14. The halving is
  // integer, so 29 also stops at 14.
  text->SetBestFit(true, fontSize / 2, fontSize);
  return button;
}

TextField* CreateTextField(Object* parent, std::string name, std::string placeholder, Vector2 size, int fontSize,
                           Color textColor) {
  Image* image = CreateImage(parent, std::move(name), size, "button_flat", Color::White());
  Object* o = image->GetObject();
  auto* field = o->AddComponent<TextField>();
  field->SetTargetGraphic(image);
  Text* text = CreateText(o, "Text", "", fontSize, size, textColor);
  RectTransform::Of(text->GetObject())->Stretch({14, 4}, {14, 4});
  text->SetAlignment(TextAnchor::MiddleLeft);
  text->SetBestFit(true, fontSize / 2, fontSize);  // a long line shrinks to stay in its box
  text->SetRaycastTarget(false);
  // Same font size, insets and alignment as the typed text, so the first character appears where
  // the hint began; only the alpha differs.
  Text* hint = CreateText(o, "Placeholder", std::move(placeholder), fontSize, size, textColor.WithAlpha(0.45f));
  RectTransform::Of(hint->GetObject())->Stretch({14, 4}, {14, 4});
  hint->SetAlignment(TextAnchor::MiddleLeft);
  hint->SetBestFit(true, fontSize / 2, fontSize);
  hint->SetRaycastTarget(false);
  // TextField::Show reaches the labels through these two references and skips one that is unset,
  // so without them typing would change the value but not the screen.
  field->textLabel = Ref<Text>(text);
  field->placeholderLabel = Ref<Text>(hint);
  return field;
}

Toggle* CreateToggle(Object* parent, std::string name, std::string label, Vector2 size, bool isOn) {
  Object* o = Child(parent, std::move(name), size);
  auto* toggle = o->AddComponent<Toggle>();
  // The height sets the other proportions. For a 200 x 40 toggle the box is 40 square, the tick
  // 32, the label's font size 24, and the label starts 54 from the left.
  const float box = size.y;
  Image* background = CreateImage(o, "Background", {box, box}, "button_flat", Color::White());
  RectTransform::Of(background->GetObject())->Place({0, 0.5f}, {box, box});
  Image* check = CreateImage(background->GetObject(), "Checkmark", {box * 0.8f, box * 0.8f}, "tick", Color::Hex(0x2faa4a));
  check->SetRaycastTarget(false);
  Text* text = CreateText(o, "Label", std::move(label), static_cast<int>(box * 0.6f), size, Color::White());
  RectTransform::Of(text->GetObject())->Stretch({box + 14, 0}, {0, 0});
  text->SetAlignment(TextAnchor::MiddleLeft);
  // Turns back on what CreateText turned off. The toggle's own object has no graphic, so this lets
  // a tap on the words count as well as one on the box.
  text->SetRaycastTarget(true);
  toggle->SetTargetGraphic(background);
  toggle->SetGraphic(check);
  // Sets the starting state without raising onValueChanged.
  toggle->SetIsOnWithoutNotify(isOn);
  return toggle;
}

Slider* CreateSlider(Object* parent, std::string name, Vector2 size, float min, float max, bool wholeNumbers,
                     Color fillColor) {
  Object* o = Child(parent, std::move(name), size);
  auto* slider = o->AddComponent<Slider>();
  // The bar is thinner than the widget, and the rest of the height is split above and below it. A
  // height of 50 gives a track of 21 with insets of 14.5, used for both the background and the
  // fill area so that they line up.
  const float track = size.y * 0.42f;
  Image* bg = CreateImage(o, "Background", size, "pill", Color(0, 0, 0, 0.45f));
  RectTransform::Of(bg->GetObject())->Stretch({0, (size.y - track) * 0.5f}, {0, (size.y - track) * 0.5f});
  Object* fillArea = CreateUIObject(o, "Fill Area");
  RectTransform::Of(fillArea)->Stretch({0, (size.y - track) * 0.5f}, {0, (size.y - track) * 0.5f});
  Image* fill = CreateImage(fillArea, "Fill", {0, 0}, "pill", fillColor);
  fill->SetRaycastTarget(false);
  RectTransform::Of(fill->GetObject())->Stretch();
  // With the pivot on the left edge, the extra width given further down extends to the right only.
  RectTransform::Of(fill->GetObject())->SetPivot({0, 0.5f});
  Object* handleArea = CreateUIObject(o, "Handle Slide Area");
  // The handle is as wide as the slider is high, so insetting its area by half of that keeps the
  // knob within the ends: at height 50 its centre stops 25 short of either side.
  RectTransform::Of(handleArea)->Stretch({size.y * 0.5f, 0}, {size.y * 0.5f, 0});
  Image* handle = CreateImage(handleArea, "Handle", {size.y, 0}, "circle", Color::White());
  slider->SetTargetGraphic(handle);
  slider->SetRange(min, max);
  slider->SetWholeNumbers(wholeNumbers);
  slider->SetFillRect(RectTransform::Of(fill->GetObject()));
  slider->SetHandleRect(RectTransform::Of(handle->GetObject()));
  // The fill's right end sits under the handle's centre, so the bar is filled up to the knob.
  RectTransform::Of(fill->GetObject())->SetSizeDelta({size.y * 0.5f, 0});
  return slider;
}

// Three levels are nested: the frame holds the ScrollRect, the viewport clips, and the content
// inside it moves. Rows or columns belong under "Content", where the LayoutGroup arranges them.
ScrollRect* CreateScrollView(Object* parent, std::string name, Vector2 size, bool vertical) {
  Image* frame = CreateImage(parent, std::move(name), size, "frame", Color(0, 0, 0, 0.25f));
  Object* o = frame->GetObject();
  auto* scroll = o->AddComponent<ScrollRect>();
  Object* viewport = CreateUIObject(o, "Viewport");
  // The 8-unit inset keeps the content off the frame's border: a 300 x 200 view shows 284 x 184 of
  // it.
  RectTransform::Of(viewport)->Stretch({8, 8}, {8, 8});
  viewport->AddComponent<RectMask>();
  Object* content = CreateUIObject(viewport, "Content");
  auto* layout = content->AddComponent<LayoutGroup>();
  RectTransform* c = RectTransform::Of(content);
  if (vertical) {
    // Pinned to the viewport's top edge and spanning its width. With the pivot at the top too, the
    // content grows downwards as rows are added and the first row stays put.
    c->SetAnchors({0, 1}, {1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, 0});
    c->SetAnchoredPosition({0, 0});
    layout->SetKind(LayoutGroup::Kind::Column);
  } else {
    // The same idea turned sideways: pinned to the left edge at full height, growing to the right.
    c->SetAnchors({0, 0}, {0, 1});
    c->SetPivot({0, 0.5f});
    c->SetSizeDelta({0, 0});
    c->SetAnchoredPosition({0, 0});
    layout->SetKind(LayoutGroup::Kind::Row);
  }
  // Spacing goes between items and padding around them, so three rows of 40 need 8 + 120 + 16 + 8
  // = 152.
  layout->SetSpacing(8);
  layout->SetPadding(8, 8, 8, 8);
  layout->SetFitContent(true);
  scroll->SetViewport(RectTransform::Of(viewport));
  scroll->SetContent(c);
  // Just one axis scrolls, matching the direction in which the layout stacks its items.
  scroll->SetVertical(vertical);
  scroll->SetHorizontal(!vertical);
  return scroll;
}

}  // namespace engine::ui
