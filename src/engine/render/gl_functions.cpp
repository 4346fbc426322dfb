/*
 * Defines the GL entry points as null pointers, then looks them up by symbol through SDL. One
 * macro list drives both steps. Loading needs a current GL context and stops at the first missing
 * symbol.
 */
#include "engine/render/internal/gl_functions.h"

#include <SDL.h>

namespace engine::render::gl {

#define HF_GL_DEFINE(type, name, symbol) type name = nullptr;
HF_GL_FUNCTIONS(HF_GL_DEFINE)
#undef HF_GL_DEFINE

bool Load(std::string* missing) {
#define HF_GL_LOAD(type, name, symbol)                                          \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol));                \
  if (!name) {                                                                  \
    if (missing) *missing = #symbol;                                            \
    return false;                                                               \
  }
  HF_GL_FUNCTIONS(HF_GL_LOAD)
#undef HF_GL_LOAD
  return true;
}

}  // namespace engine::render::gl
