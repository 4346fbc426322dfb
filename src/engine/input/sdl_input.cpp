/*
 * Drains SDL's event queue once per frame into an InputFrame, turning mouse and touch into one
 * pointer in drawable pixels with a bottom-left origin. finger_ holds the id of the finger that
 * drives the pointer and is negative when there is none; while it is set, the mouse and other
 * fingers are ignored. Window and application events update Screen or go to the optional
 * callbacks. Key events take a different path while text entry is active.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/input/screen.h"

namespace engine {
namespace {
// Keys the game doesn't know give -1, which callers must check before using the result as an array
// index.
int KeyIndex(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return static_cast<int>(Key::Back);
    case SDLK_RETURN: return static_cast<int>(Key::Enter);
    case SDLK_SPACE: return static_cast<int>(Key::Space);
    case SDLK_F11: return static_cast<int>(Key::F11);
    case SDLK_LEFT: return static_cast<int>(Key::Left);
    case SDLK_RIGHT: return static_cast<int>(Key::Right);
    case SDLK_UP: return static_cast<int>(Key::Up);
    case SDLK_DOWN: return static_cast<int>(Key::Down);
    default: return -1;
  }
}

// SDL window coordinates (top-left origin, window points) to drawable pixels, bottom-left.
Vector2 ToScreen(float x, float y) {
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  // With no current GL window these defaults make both scales 1. Otherwise, a 400 x 300 window
  // with an 800 x 600 drawable maps a click at (100, 50) to (200, 500).
  int ww = Screen::Width(), wh = Screen::Height();
  if (w) SDL_GetWindowSize(w, &ww, &wh);
  const float sx = ww > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(Screen::Height()) / static_cast<float>(wh) : 1.0f;
  return {x * sx, static_cast<float>(Screen::Height()) - y * sy};
}
}  // namespace

void SdlInput::Poll(InputFrame& frame) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A filter that returns true consumes the event, so nothing below sees it.
    if (filter && filter(e)) continue;
    switch (e.type) {
      case SDL_QUIT: frame.quit = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = e.window.data1, h = e.window.data2;
          // The event carries the size in window points, while Screen needs drawable pixels, which
          // can be more on a high-density display. The event's numbers remain only when the window
          // isn't found.
          if (SDL_Window* win = SDL_GetWindowFromID(e.window.windowID)) SDL_GL_GetDrawableSize(win, &w, &h);
          // Set before onResize runs, so the callback already reads the new size from Screen.
          Screen::SetSize(w, h);
          if (onResize) onResize(w, h);
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          if (onPause) onPause(true);
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
          if (onPause) onPause(false);
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        if (onPause) onPause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (onPause) onPause(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event under SDL_TOUCH_MOUSEID; skipping those
        // keeps one tap from counting twice.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && finger_ < 0) {
          frame.pointer = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          frame.pointerWentDown = true;
          frame.pointerHeld = true;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && finger_ < 0) {
          frame.pointer = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          // The went-down flag is left alone: a click that starts and ends within one poll reports
          // both edges, with pointerHeld false.
          frame.pointerWentUp = true;
          frame.pointerHeld = false;
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && finger_ < 0)
          frame.pointer = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_FINGERDOWN:
        // The first finger keeps the pointer until it lifts. A second one already down by then
        // does not take over; it has to be lifted and pressed again.
        if (finger_ < 0) {
          finger_ = static_cast<long long>(e.tfinger.fingerId);
          // Finger positions are fractions of the window measured from the top left: (0.5, 0.25)
          // on a 1080 x 1920 screen becomes (540, 1440).
          frame.pointer = {e.tfinger.x * static_cast<float>(Screen::Width()),
                           (1.0f - e.tfinger.y) * static_cast<float>(Screen::Height())};
          frame.pointerWentDown = true;
          frame.pointerHeld = true;
        }
        break;
      case SDL_FINGERMOTION:
        if (static_cast<long long>(e.tfinger.fingerId) == finger_)
          frame.pointer = {e.tfinger.x * static_cast<float>(Screen::Width()),
                           (1.0f - e.tfinger.y) * static_cast<float>(Screen::Height())};
        break;
      case SDL_FINGERUP:
        if (static_cast<long long>(e.tfinger.fingerId) == finger_) {
          finger_ = -1;
          frame.pointer = {e.tfinger.x * static_cast<float>(Screen::Width()),
                           (1.0f - e.tfinger.y) * static_cast<float>(Screen::Height())};
          frame.pointerWentUp = true;
          frame.pointerHeld = false;
        }
        break;
      case SDL_TEXTINPUT:
        if (Input::TextInputActive()) frame.typed += e.text.text;
        break;
      case SDL_KEYDOWN:
        if (Input::TextInputActive()) {
          // Typing: backspace (held, it repeats), paste, and Escape for the field; Enter too
          // reaches the game as a key.
          const SDL_Keycode sym = e.key.keysym.sym;
          if (sym == SDLK_BACKSPACE) {
            ++frame.backspaces;
            break;
          }
          if (sym == SDLK_ESCAPE) {
            if (!e.key.repeat) frame.typingCancelled = true;
            // Leaving the switch here keeps Escape from also reaching Key::Back, so cancelling a
            // field doesn't trigger the game's back action too.
            break;
          }
          if (sym == SDLK_v && (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI))) {
            if (char* clip = SDL_GetClipboardText()) {
              frame.typed += clip;
              // SDL allocates the clipboard text for the caller, who must release it with
              // SDL_free.
              SDL_free(clip);
            }
            break;
          }
        }
        // Auto-repeat is ignored, so a key held down reports keysWentDown once per press.
        if (!e.key.repeat) {
          const int k = KeyIndex(e.key.keysym.sym);
          if (k >= 0) {
            frame.keysWentDown[static_cast<std::size_t>(k)] = true;
            frame.keysHeld[static_cast<std::size_t>(k)] = true;
          }
          if (e.key.keysym.sym == SDLK_F11 && onToggleFullscreen) onToggleFullscreen();
        }
        break;
      case SDL_KEYUP: {
        const int k = KeyIndex(e.key.keysym.sym);
        // Done during text entry too, so a key pressed before the field opened doesn't stay held.
        if (k >= 0) frame.keysHeld[static_cast<std::size_t>(k)] = false;
        break;
      }
      default: break;
    }
  }
}

void SdlInput::SetTextInput(bool on) {
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace engine
