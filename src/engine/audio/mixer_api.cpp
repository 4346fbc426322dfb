#include "engine/audio/internal/mixer_api.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <mutex>

#include "engine/core/log.h"

namespace engine::detail {
namespace {
// The library's name with its ABI number: the one the development package's header is for.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  MixerApi api;
  std::string error;
  bool ok = false;
};

#ifdef __EMSCRIPTEN__
Loaded Load() {
  Loaded l;
  MixerApi& a = l.api;
  a.OpenAudio = &Mix_OpenAudio;
  a.QuerySpec = &Mix_QuerySpec;
  a.CloseAudio = &Mix_CloseAudio;
  a.AllocateChannels = &Mix_AllocateChannels;
  a.QuickLoad_RAW = &Mix_QuickLoad_RAW;
  a.FreeChunk = &Mix_FreeChunk;
  a.GroupAvailable = &Mix_GroupAvailable;
  a.PlayChannelTimed = &Mix_PlayChannelTimed;
  a.Volume = &Mix_Volume;
  a.Pause = &Mix_Pause;
  a.Resume = &Mix_Resume;
  a.Paused = &Mix_Paused;
  a.Playing = &Mix_Playing;
  a.HaltChannel = &Mix_HaltChannel;
  l.ok = true;
  return l;
}
#else
template <class F>
bool Find(void* lib, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  if (!out && error.empty()) error = Str(kLibrary, " has no ", name);
  return out != nullptr;
}

Loaded Load() {
  Loaded l;
  // Never closed: the device's thread mixes through it until the device closes, at exit too.
  void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    l.error = Str("cannot load ", kLibrary, " (", why ? why : "unknown error", ")");
    return l;
  }
  MixerApi& a = l.api;
  std::string& e = l.error;
  bool ok = Find(lib, "Mix_OpenAudio", a.OpenAudio, e);
  ok = Find(lib, "Mix_QuerySpec", a.QuerySpec, e) && ok;
  ok = Find(lib, "Mix_CloseAudio", a.CloseAudio, e) && ok;
  ok = Find(lib, "Mix_AllocateChannels", a.AllocateChannels, e) && ok;
  ok = Find(lib, "Mix_QuickLoad_RAW", a.QuickLoad_RAW, e) && ok;
  ok = Find(lib, "Mix_FreeChunk", a.FreeChunk, e) && ok;
  ok = Find(lib, "Mix_GroupAvailable", a.GroupAvailable, e) && ok;
  ok = Find(lib, "Mix_PlayChannelTimed", a.PlayChannelTimed, e) && ok;
  ok = Find(lib, "Mix_Volume", a.Volume, e) && ok;
  ok = Find(lib, "Mix_Pause", a.Pause, e) && ok;
  ok = Find(lib, "Mix_Resume", a.Resume, e) && ok;
  ok = Find(lib, "Mix_Paused", a.Paused, e) && ok;
  ok = Find(lib, "Mix_Playing", a.Playing, e) && ok;
  ok = Find(lib, "Mix_HaltChannel", a.HaltChannel, e) && ok;
  l.ok = ok;
  return l;
}
#endif
}  // namespace

const MixerApi* MixerApi::Get(std::string* error) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine::detail
