#pragma once
// WAV files: clips saved as 16-bit PCM (for looking at them with sox or caching them) and read
// back. Reads 8/16/24/32-bit integer and 32-bit float PCM, mono or stereo.
#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class WavFile {
 public:
  /// Writes `clip` as 16-bit PCM. Returns false with `error` set when the file cannot be written.
  static bool Save(const AudioClip& clip, const std::filesystem::path& path, std::string* error);
  /// Reads a clip named `name`. Returns null with `error` set (the file and what is wrong with
  /// it) for a missing, truncated or unsupported file.
  static AudioClipPtr Load(const std::filesystem::path& path, const std::string& name,
                           std::string* error);
};

}  // namespace engine
