#pragma once
// Ghosts and ratings of the classic venues. A verified classic match keeps the player's shots
// (frames, verdicts, ball paths: what the game's --verify line gives, never the replay) as a
// ghost, rated with the player's Elo rating at that venue after the match.
//
// Elo: each player starts at 1500 at each venue; the opponent of a classic match is the
// computer, rated 1300 + 100 x (venue - 1) (venue 1: 1300 ... venue 5: 1700); after a match
// R' = R + 32 x (S - E), S = 1 for a win, 0 for a loss, E = 1 / (1 + 10^((Rc - R) / 400)).
#include <cstdint>
#include <optional>
#include <string>

#include "server/database.h"

namespace server {

struct Ghost {
  std::int64_t id = 0, playerId = 0, score = 0;
  std::string name, shots;  // shots: the JSON array as the game wrote it
  double rating = 0;
};

class Ghosts {
 public:
  static constexpr double kStart = 1500, kK = 32;
  static double ComputerRating(int venue) { return 1300 + 100.0 * (venue - 1); }
  static double Updated(double rating, int venue, bool won);
  /// Records a verified classic match from its --verify line: the rating and the ghost. Does
  /// nothing for a line without a venue of 1 to 5.
  static void Record(Tx& tx, std::int64_t playerId, std::int64_t jobId, const std::string& line, std::int64_t at);
  /// The player's rating at `venue` (kStart when they have none).
  static double RatingOf(Tx& tx, std::int64_t playerId, int venue);
  /// Another player's ghost at `venue` rated within 200 of `rating` (the nearest), else within
  /// 400, else 800.
  static std::optional<Ghost> Find(Tx& tx, int venue, double rating, std::int64_t askingPlayer);
};

}  // namespace server
