#pragma once
// UiDump: the shown widgets of every canvas, so a script writer finds the paths without reading
// code, and drivers (the tour, bots) see what a player sees. One line a widget, indented by
// depth under its canvas:
//
//   Canvas/PlayBtn  Button "PLAY"  tap
//     Canvas/PlayBtn/Text  Text "PLAY"
//
// kind: the widget's most telling component (Button, Toggle on|off, Slider 0.5, ScrollRect,
// Text, Image, else Rect); the text: its own Text's, or for a control the first Text below it;
// "tap" when a tap at its centre would reach it now (see UiDriver::CanTap). Hidden widgets and
// everything under them are left out.
#include <string>
#include <vector>

namespace engine {
class Object;

struct UiWidget {
  std::string path;
  std::string kind;
  std::string text;
  int depth = 0;           ///< 0 for a canvas root
  bool tappable = false;   ///< a tap at its centre reaches it and it is a control of its own
  Object* object = nullptr;  ///< valid until the next frame
};

class UiDump {
 public:
  /// Every shown widget of every enabled canvas root (the persistent scene's, then the active
  /// scene's), in hierarchy order.
  static std::vector<UiWidget> Widgets();
  /// The lines above, ending with a newline; "(no canvas)" when there is none.
  static std::string Text();
  /// The widget's text as a player reads it: its own Text, else the first shown Text below it.
  static bool ReadText(const Object* o, std::string& out);
  /// Canvas roots of the loaded scenes, whatever their names.
  static std::vector<Object*> CanvasRoots();
};

}  // namespace engine
