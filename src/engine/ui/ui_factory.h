#pragma once
// Builders for common widgets, so scenes and screens read as a list of what is on them:
//
//   auto* canvas = ui::CreateCanvas(scene);
//   auto* panel  = ui::CreatePanel(canvas->GetObject(), "Menu", {560, 700});
//   auto* play   = ui::CreateButton(panel, "PlayBtn", "PLAY", {300, 90}, Color::Hex(0x3cb44b));
//   play->onClick.Subscribe([] { ... });
//
// Every builder makes a child object with a RectTransform centred in its parent (anchors and
// pivot at 0.5) at the given size; move it with RectTransform::Place or SetAnchoredPosition.
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace engine::ui {

class Button;
class EventSystem;
class Image;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class TextField;

/// An object named "EventSystem" with an EventSystem.
EventSystem* CreateEventSystem(Scene& scene);
Image* CreateImage(Object* parent, std::string name, Vector2 size, std::string_view sprite = {},
                   Color color = Color::White());
Text* CreateText(Object* parent, std::string name, std::string text, int fontSize, Vector2 size,
                 Color color = Color::White(), bool bold = false);
/// A "panel" frame that blocks the pointer.
Object* CreatePanel(Object* parent, std::string name, Vector2 size, Color color = Color::White());
/// A sliced "button" image with a bold label child named "Text".
Button* CreateButton(Object* parent, std::string name, std::string label, Vector2 size,
                     Color color = Color::Hex(0x3a8ee6), int fontSize = 32);
/// A typed line (TextField): a light box, the text child "Text" and the greyed "Placeholder".
TextField* CreateTextField(Object* parent, std::string name, std::string placeholder, Vector2 size, int fontSize = 28,
                           Color textColor = Color::Hex(0x222222));
/// A box with a tick child named "Checkmark" and a label child named "Label".
Toggle* CreateToggle(Object* parent, std::string name, std::string label, Vector2 size, bool isOn = false);
/// A pill track, a fill ("Fill Area/Fill") and a round handle ("Handle Slide Area/Handle").
Slider* CreateSlider(Object* parent, std::string name, Vector2 size, float min = 0, float max = 1,
                     bool wholeNumbers = false, Color fillColor = Color::Hex(0x3cb44b));
/// A masked "Viewport" holding a "Content" rect with a LayoutGroup that fits its children.
ScrollRect* CreateScrollView(Object* parent, std::string name, Vector2 size, bool vertical = true);

}  // namespace engine::ui
