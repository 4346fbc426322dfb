#pragma once
// GhostOpponent: another player's recorded classic match, as the game's server hands it out for
// a venue: whose it is, its rating and the asker's own, and the player's throws in order (the
// frame after the match start each was thrown in, its verdict and the ball's path, a position
// every kPathEvery frames from the release). Read from the server's JSON with every number and
// size bounded; a ghost that does not read is no ghost.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct GhostThrow {
  long long frame = 0;            ///< frames after the match started
  std::string verdict;            ///< "NORMAL", "CLEAR", "HOOP" or "miss"
  std::vector<std::array<float, 3>> path;  ///< metres, world axes
};

struct GhostOpponent {
  static constexpr int kPathEvery = 4;
  static constexpr std::size_t kMaxThrows = 400, kMaxPath = 150;

  long long id = 0;
  int venue = 0;
  std::string name;
  int rating = 0;      ///< the ghost's
  int ownRating = 0;   ///< the asker's at that venue
  std::vector<GhostThrow> throws;

  /// The answer of GET /v1/ghosts/VENUE; nullopt and `error` when it does not read.
  static std::optional<GhostOpponent> Parse(std::string_view text, int venue, std::string& error);
};

}  // namespace game
