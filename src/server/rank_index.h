#pragma once
// A board's rank counts: how many best scores stand at each score, in a Fenwick tree, so a
// player's rank (1 + the players strictly above them) is a prefix sum in O(log S), S the highest
// score held, however many rows the board has. Ties share a rank. Not thread-safe: Boards
// guards it.
#include <cstdint>
#include <vector>

namespace server {

class RankIndex {
 public:
  void Add(std::int64_t score, std::int64_t delta);
  /// Players with a score above `score`.
  std::int64_t Above(std::int64_t score) const;
  std::int64_t Total() const { return total_; }

 private:
  std::int64_t Prefix(std::int64_t score) const;  // players at or below score
  void Grow(std::int64_t score);
  std::vector<std::int64_t> tree_;  // 1-based over scores 0 .. size-1
  std::int64_t total_ = 0;
};

}  // namespace server
