#pragma once
// UiDriver: presses the UI the way a player would, for tests and bots. It finds widgets by their
// path under a canvas ("Canvas/Panel/PlayBtn"), checks the widget is what a tap at its centre
// would hit, and taps it through the EventSystem with scripted input while stepping the engine.
//
//   engine::ScriptedInput script;
//   engine::ui::UiDriver ui(engine, script);
//   ASSERT_TRUE(ui.Tap("Canvas/Menu/PlayBtn")) << ui.LastError();
//
// Press() skips the pointer and clicks a Button directly (a script that does not care where
// the button is drawn).
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace engine {
class Engine;
class Object;
class ScriptedInput;
}  // namespace engine

namespace engine::ui {

class UiDriver {
 public:
  /// Installs `input` as the input backend for the driver's lifetime.
  UiDriver(Engine& engine, ScriptedInput& input, double frameSeconds = 1.0 / 60.0);
  ~UiDriver();
  UiDriver(const UiDriver&) = delete;
  UiDriver& operator=(const UiDriver&) = delete;

  /// The object at a path from a scene root ("Canvas/Panel/PlayBtn"), in the active scene first,
  /// then the persistent one; inactive objects included. nullptr when there is none.
  static Object* Find(std::string_view path);
  /// Whether the object and all its ancestors are active.
  static bool IsShown(const Object* o);
  /// Whether a finger at the widget's centre would touch it: it is shown, has a RectTransform,
  /// and is the topmost raycast target there (or inside it, or contains it). `at` gets the
  /// centre in screen pixels; `why` says what stands in the way. Tap() and Drag() ask this much.
  static bool Reaches(Object* widget, Vector2& at, std::string& why);
  /// Reaches, and the tap would do something: a control on it or above it handles taps and is
  /// interactable. Scripts, tours and bots ask this much.
  static bool CanTap(Object* widget, Vector2& at, std::string& why);
  /// Whether the object itself answers taps (a Selectable or a click handler of its own), so a
  /// tour or a dump lists it as a control rather than as a picture inside one.
  static bool HandlesTaps(const Object* o);

  /// Taps the widget's centre: press in one frame, release in the next, then one more frame.
  /// false (see LastError) when the widget is missing, hidden, or covered by another target.
  bool Tap(std::string_view path);
  bool Tap(Object* widget);
  /// Taps a screen point (pixels) whatever is there.
  void TapAt(Vector2 screen);
  /// Presses at the widget's centre and drags by `delta` screen pixels over `frames` frames.
  bool Drag(std::string_view path, Vector2 delta, int frames = 10);
  /// Clicks the Button on the object directly; false when it has none or it is not interactable.
  static bool Press(Object* button);
  bool Press(std::string_view path);
  /// Steps the engine.
  void Step(int frames = 1);
  /// Steps until the condition holds, at most maxFrames; whether it held.
  template <class Fn>
  bool StepUntil(Fn&& condition, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  const std::string& LastError() const { return error_; }

 private:
  bool Reachable(Object* widget, Vector2& at);
  void RunQueued();

  Engine& engine_;
  ScriptedInput& input_;
  double dt_;
  void* previousBackend_;
  std::string error_;
};

}  // namespace engine::ui
