/*
 * Keeps the input state of the current frame in one shared InputFrame, which the static queries
 * read. At the PollInput phase BeginFrame prepares a new frame, lets the backend fill it and
 * stores it whole, so a press that came and went stays visible until the next poll. Text entry is
 * a separate switch that is passed on to the backend and outlives the frames.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"

namespace engine {
namespace {
InputFrame g_frame;
InputBackend* g_backend = nullptr;
bool g_textInput = false;
}  // namespace

bool Input::PointerDown() { return g_frame.pointerWentDown; }
bool Input::PointerHeld() { return g_frame.pointerHeld; }
bool Input::PointerUp() { return g_frame.pointerWentUp; }
Vector2 Input::PointerPosition() { return g_frame.pointer; }
bool Input::KeyDown(Key key) { return g_frame.keysWentDown[static_cast<std::size_t>(key)]; }
bool Input::KeyHeld(Key key) { return g_frame.keysHeld[static_cast<std::size_t>(key)]; }
bool Input::QuitRequested() { return g_frame.quit; }

void Input::SetBackend(InputBackend* backend) { g_backend = backend; }
InputBackend* Input::Backend() { return g_backend; }

void Input::BeginFrame() {
  InputFrame next;
  next.pointer = g_frame.pointer;  // the pointer stays where it was unless the backend moves it
  // Held states carry over because a backend may report changes only; the went-down and went-up
  // flags, typed text and quit start empty, so each lasts one frame.
  next.keysHeld = g_frame.keysHeld;
  next.pointerHeld = g_frame.pointerHeld;
  if (g_backend) g_backend->Poll(next);
  g_frame = next;
}

void Input::Reset() {
  // The backend stays set, so one installed before the engine is created still serves it.
  g_frame = InputFrame{};
  g_textInput = false;
}

void Input::StartTextInput() {
  // Repeated calls stop here, so the backend hears about changes only.
  if (g_textInput) return;
  g_textInput = true;
  if (g_backend) g_backend->SetTextInput(true);
}

void Input::StopTextInput() {
  if (!g_textInput) return;
  g_textInput = false;
  if (g_backend) g_backend->SetTextInput(false);
}

bool Input::TextInputActive() { return g_textInput; }
const std::string& Input::Typed() { return g_frame.typed; }
int Input::Backspaces() { return g_frame.backspaces; }
bool Input::TypingCancelled() { return g_frame.typingCancelled; }

namespace {
// Each frame starts from what the backend reports; a new engine starts with nothing held.
[[maybe_unused]] const bool kFrameStepAdded = [] {
  Engine::AddFrameStep(FramePhase::PollInput, &Input::BeginFrame);
  Engine::AddLifecycleHook(EngineEvent::Created, &Input::Reset);
  return true;
}();
}  // namespace

void Input::Override(const InputFrame& frame) { g_frame = frame; }
const InputFrame& Input::Current() { return g_frame; }

}  // namespace engine
