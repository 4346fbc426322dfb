#pragma once
// What the server reads of a submitted replay before queueing it: the program and version its
// first line names, the frames and state hash of its end line, who played it (the "player" note)
// and the ghosts it met (the "ghost" notes: the server's answers, as the game noted them). The
// game reads the rest when it re-plays the file; this decides whether a build of that version is
// held and whether the replay is the signer's own, against ghosts the server served them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct NotedGhost {
  int venue = 0;
  std::int64_t id = 0;
  std::string shots;  ///< the answer's "shots", as JSON text
};

struct ReplayHeader {
  std::string program, version, hash;
  std::int64_t frames = 0;
  /// The player id the recording notes (0: none). A replay noting two players is refused.
  std::int64_t player = 0;
  /// Every ghost answer noted that names a ghost (one that does not read, the game meets as no
  /// ghost, and so does this).
  std::vector<NotedGhost> ghosts;

  /// nullopt and `why` when the first line is not "PROGRAM replay VERSION" (a version of 1 to 32
  /// characters of [0-9A-Za-z.+-]) or the last line is not "end FRAMES HASH" (16 hex digits).
  static std::optional<ReplayHeader> Read(std::string_view text, std::string& why);
};

}  // namespace server
