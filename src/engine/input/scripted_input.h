#pragma once
// ScriptedInput: a backend that plays a queue of frames, for tests, bots and replays.
//
//   ScriptedInput script;  Input::SetBackend(&script);
//   script.Swipe({270, 100}, {270, 300}, 10);   // press, move over 10 frames, release
//   engine.Run(30);
#include <deque>
#include <string>

#include "engine/input/input.h"

namespace engine {

class ScriptedInput : public InputBackend {
 public:
  void Poll(InputFrame& frame) override;

  /// n frames with the pointer as it is.
  void Idle(int frames);
  /// Pointer goes down at p in the next queued frame.
  void Press(Vector2 p);
  /// Pointer moves to p over `frames` frames while held.
  void Drag(Vector2 to, int frames);
  void Release();
  /// Press at p and release one frame later.
  void Tap(Vector2 p);
  /// Press at from, move to `to` over `frames` frames, release there.
  void Swipe(Vector2 from, Vector2 to, int frames);
  void PressKey(Key key);
  /// Text typed in the next queued frame, as a keyboard would bring it ("\b" a backspace, "\x1b"
  /// Escape); kept only while a text field has asked for text.
  void Type(const std::string& text);
  void RequestQuit();

  bool Empty() const { return queue_.empty(); }
  std::size_t Pending() const { return queue_.size(); }
  void Clear() { queue_.clear(); }

 private:
  struct Step {
    enum Kind { Idle, Down, Move, Up, KeyDown, Quit, Text } kind;
    Vector2 p{0};
    Key key = Key::Back;
    std::string text;
  };
  std::deque<Step> queue_;
  Vector2 last_{0};  // where the queue leaves the pointer
};

}  // namespace engine
