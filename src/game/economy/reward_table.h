#pragma once
// RewardTable: the reward center's amounts and the daily video allowances, from data/packs.json.

namespace game {

/// The reward center's amounts and the daily allowances.
struct RewardTable {
  int timeReward = 100;  ///< coins per free-coin video
  int videoReward = 5;   ///< cash per cash video
  int coinVideoMaxTimes = 5;
  int cashVideoMaxTimes = 3;
  /// The table the pack catalogue was built from, or data/packs.json's read the first time it is
  /// asked for.
  static const RewardTable& Get();
  /// Set by PackCatalogue::BuildFromFile.
  static void Use(const RewardTable& table);
};

}  // namespace game
