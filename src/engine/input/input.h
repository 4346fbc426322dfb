#pragma once
// Input: the primary pointer (the first touch, or the left mouse button) and a few keys, read
// once per frame from a backend (SDL for play, scripted for tests and bots).
// Positions are in screen pixels with the origin at the bottom-left, y up.
#include <array>
#include <cstdint>
#include <string>

#include "engine/math/math.h"

namespace engine {

enum class Key : std::uint8_t { Back, Enter, Space, F11, Left, Right, Up, Down, Count };

/// What a backend reports for one frame.
struct InputFrame {
  bool pointerHeld = false;  // held at the end of the frame
  bool pointerWentDown = false;
  bool pointerWentUp = false;
  Vector2 pointer{0};
  std::array<bool, static_cast<std::size_t>(Key::Count)> keysHeld{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> keysWentDown{};
  bool quit = false;
  // Text entry, while a text field has asked for it (Input::StartTextInput): the characters
  // typed or pasted this frame (UTF-8), the backspaces, and Escape (which then goes to the
  // field, not to Key::Back).
  std::string typed;
  int backspaces = 0;
  bool typingCancelled = false;
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  /// Fills the state of the frame about to run.
  virtual void Poll(InputFrame& frame) = 0;
  /// Text entry starts or stops (the on-screen keyboard and the platform's text events).
  virtual void SetTextInput(bool /*on*/) {}
};

class Input {
 public:
  /// The pointer went down during this frame (GetMouseButtonDown(0)).
  static bool PointerDown();
  /// The pointer is held at the end of this frame.
  static bool PointerHeld();
  /// The pointer was released during this frame.
  static bool PointerUp();
  /// Pixels, origin bottom-left.
  static Vector2 PointerPosition();
  static bool KeyDown(Key key);
  static bool KeyHeld(Key key);
  /// The back key (Escape on desktop, Back on Android) went down this frame.
  static bool BackPressed() { return KeyDown(Key::Back); }
  static bool QuitRequested();
  /// Text entry: asked for by a text field while it has focus, and what it brought this frame.
  static void StartTextInput();
  static void StopTextInput();
  static bool TextInputActive();
  static const std::string& Typed();
  static int Backspaces();
  static bool TypingCancelled();

  /// nullptr: no input at all (the pointer is never down).
  static void SetBackend(InputBackend* backend);
  static InputBackend* Backend();
  /// Reads the backend; called by the frame loop.
  static void BeginFrame();
  static void Reset();
  /// Replaces this frame's state (for code that injects input between frames).
  static void Override(const InputFrame& frame);
  static const InputFrame& Current();
};

}  // namespace engine
