#pragma once
// Private to the audio module: the SDL2_mixer functions the SDL backend calls, looked up in the
// library when the device first opens instead of linked. Linked, SDL2_mixer and the decoders
// it brings (FluidSynth with GLib, JACK, PulseAudio, Vorbis, FLAC, Opus, mpg123...) cost every
// start several milliseconds before main, for formats the game never reads: its clips are
// made in memory. The types and constants still come from SDL_mixer's own header. The
// browser's build links the library whole and fills this from it.
#include <SDL_mixer.h>

#include <string>

namespace engine::detail {

struct MixerApi {
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
  int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*AllocateChannels)(int count) = nullptr;
  Mix_Chunk* (*QuickLoad_RAW)(Uint8* mem, Uint32 len) = nullptr;
  void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
  int (*GroupAvailable)(int tag) = nullptr;
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
  int (*Volume)(int channel, int volume) = nullptr;
  void (*Pause)(int channel) = nullptr;
  void (*Resume)(int channel) = nullptr;
  int (*Paused)(int channel) = nullptr;
  int (*Playing)(int channel) = nullptr;
  int (*HaltChannel)(int channel) = nullptr;
  int (*RegisterEffect)(int channel, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg) = nullptr;
  int (*UnregisterAllEffects)(int channel) = nullptr;

  /// The library, loaded on the first call (thread-safe); nullptr when it cannot be loaded or
  /// lacks a function, with the reason in `error`.
  static const MixerApi* Get(std::string* error);
};

}  // namespace engine::detail
