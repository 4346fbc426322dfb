/*
 * Plays a queue of steps as input, one step per poll, so a script lasts as many frames as it has
 * steps. The script calls only append to the queue, and last_ follows the position they lead to,
 * which lets Drag start from there before anything has played.
 */
#include "engine/input/scripted_input.h"

namespace engine {

void ScriptedInput::Poll(InputFrame& frame) {
  // Held keys carry over between frames and no step releases one, so they are cleared here, before
  // the empty check: a key is held for the single frame of its KeyDown step.
  frame.keysHeld.fill(false);
  if (queue_.empty()) return;
  const Step s = queue_.front();
  queue_.pop_front();
  switch (s.kind) {
    case Step::Idle: break;
    case Step::Down:
      frame.pointer = s.p;
      frame.pointerWentDown = true;
      frame.pointerHeld = true;
      break;
    case Step::Move:
      frame.pointer = s.p;
      frame.pointerHeld = true;
      break;
    case Step::Up:
      frame.pointerWentUp = true;
      frame.pointerHeld = false;
      break;
    case Step::KeyDown:
      frame.keysWentDown[static_cast<std::size_t>(s.key)] = true;
      frame.keysHeld[static_cast<std::size_t>(s.key)] = true;
      break;
    case Step::Quit: frame.quit = true; break;
    case Step::Text:
      // Without a text field the step still uses up its frame, but its text is dropped.
      if (!Input::TextInputActive()) break;
      for (const char c : s.text) {
        if (c == '\b') ++frame.backspaces;
        else if (c == '\x1b') frame.typingCancelled = true;
        else frame.typed += c;
      }
      break;
  }
}

void ScriptedInput::Idle(int frames) {
  for (int i = 0; i < frames; ++i) queue_.push_back({Step::Idle});
}
void ScriptedInput::Press(Vector2 p) {
  queue_.push_back({Step::Down, p});
  last_ = p;
}
void ScriptedInput::Drag(Vector2 to, int frames) {
  const Vector2 from = last_;
  // Starts at 1 because the press already covers the start point: from y 100 to 300 over 10 frames
  // gives 120, 140 and so on, ending exactly at 300.
  for (int i = 1; i <= frames; ++i)
    queue_.push_back({Step::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames))});
  last_ = to;
}
void ScriptedInput::Release() { queue_.push_back({Step::Up, last_}); }
void ScriptedInput::Tap(Vector2 p) {
  Press(p);
  Release();
}
void ScriptedInput::Swipe(Vector2 from, Vector2 to, int frames) {
  Press(from);
  Drag(to, frames);
  Release();
}
void ScriptedInput::PressKey(Key key) { queue_.push_back({Step::KeyDown, {}, key}); }
void ScriptedInput::Type(const std::string& text) { queue_.push_back({Step::Text, {}, Key::Back, text}); }
void ScriptedInput::RequestQuit() { queue_.push_back({Step::Quit}); }

}  // namespace engine
