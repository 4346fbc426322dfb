#pragma once
// What the server reads of a submitted replay before queueing it: the program and version its
// first line names and the frames and state hash of its end line. The game reads the rest when it
// re-plays the file; this only decides whether a build of that version is held.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct ReplayHeader {
  std::string program, version, hash;
  std::int64_t frames = 0;

  /// nullopt and `why` when the first line is not "PROGRAM replay VERSION" (a version of 1 to 32
  /// characters of [0-9A-Za-z.+-]) or the last line is not "end FRAMES HASH" (16 hex digits).
  static std::optional<ReplayHeader> Read(std::string_view text, std::string& why);
};

}  // namespace server
