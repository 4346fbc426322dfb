/*
 * Builds one process-wide table of SDL2_mixer function pointers and hands out its address. Load
 * fills the table, directly from the linked functions under Emscripten and by name from the shared
 * library elsewhere; Get runs it once and keeps the outcome. A failure is kept too: later calls
 * report the same reason and do not try the library again.
 */
#include "engine/audio/internal/mixer_api.h"

#include <mutex>

#ifndef __EMSCRIPTEN__
#include "engine/core/shared_library.h"
#endif

namespace engine::detail {
namespace {
struct Loaded {
  MixerApi api;
  std::string error;
  bool ok = false;
};

#ifdef __EMSCRIPTEN__
Loaded Load() {
  Loaded l;
  MixerApi& a = l.api;
  // These assignments let the compiler check each field's signature against SDL_mixer.h. The
  // lookup by name in the other branch has no such check, and a new field needs an entry in both.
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
  a.RegisterEffect = &Mix_RegisterEffect;
  a.UnregisterAllEffects = &Mix_UnregisterAllEffects;
  l.ok = true;
  return l;
}
#else
// The library's name with its ABI number: the one the development package's header is for.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

Loaded Load() {
  Loaded l;
  // The device's thread mixes through it until the device closes, at exit too.
  SharedLibrary lib(kLibrary);
  MixerApi& a = l.api;
  lib.Find("Mix_OpenAudio", a.OpenAudio)
      .Find("Mix_QuerySpec", a.QuerySpec)
      .Find("Mix_CloseAudio", a.CloseAudio)
      .Find("Mix_AllocateChannels", a.AllocateChannels)
      .Find("Mix_QuickLoad_RAW", a.QuickLoad_RAW)
      .Find("Mix_FreeChunk", a.FreeChunk)
      .Find("Mix_GroupAvailable", a.GroupAvailable)
      .Find("Mix_PlayChannelTimed", a.PlayChannelTimed)
      .Find("Mix_Volume", a.Volume)
      .Find("Mix_Pause", a.Pause)
      .Find("Mix_Resume", a.Resume)
      .Find("Mix_Paused", a.Paused)
      .Find("Mix_Playing", a.Playing)
      .Find("Mix_HaltChannel", a.HaltChannel)
      .Find("Mix_RegisterEffect", a.RegisterEffect)
      .Find("Mix_UnregisterAllEffects", a.UnregisterAllEffects);
  l.ok = lib.Ok();
  if (!l.ok) l.error = lib.Error();
  return l;
}
#endif
}  // namespace

const MixerApi* MixerApi::Get(std::string* error) {
  static std::once_flag once;
  static Loaded loaded;
  // Threads that arrive during the first load wait here until `loaded` is written. Nothing writes
  // it afterwards, so the reads below need no lock.
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine::detail
