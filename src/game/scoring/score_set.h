#pragma once
// ScoreSet: the final scores of one set of a tournament match, player first. The tournament
// controller keeps one per set played.
namespace game {

struct ScoreSet {
  int _playerScore = 0;
  int _competitorScore = 0;

  ScoreSet() = default;
  ScoreSet(int playerScore, int competitorScore)
      : _playerScore(playerScore), _competitorScore(competitorScore) {}
  bool operator==(const ScoreSet&) const = default;
};

}  // namespace game
