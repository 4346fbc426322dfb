#pragma once
// PackCatalogue: the packs the shop sells and the reward center's amounts, authored in
// data/packs.json:
//
//   { "currencyPacks": [ { "id": 1, "purchaseID": "com.hoopflick.coins.small", "type": "Coin" | "Cash",
//                          "price": 0.99, "oldCount": 1000, "nowCount": 1200 }, ... ],
//     "energyPacks":   [ { "id": 1, "costType": "Coin" | "Cash", "price": 5, "oldCount": 5,
//                          "nowCount": 6 }, ... ],
//     "rewards": { "timeReward": 100, "videoReward": 5,
//                  "coinVideoMaxTimes": 5, "cashVideoMaxTimes": 3 } }
//
// Read through DataTable with its checks: a bad pack is skipped with a log line, a second pack
// with a product id already listed is skipped with a log line (the host's answer names one
// product, so only the first could ever be credited), and a file that gives no pack of a list
// falls back to the built-in list.
//
// Each pack is then authored as a child of a container carrying a `Purchase` or an `Energy`; when
// it wakes it enters the class-wide table `all` under its table's `id` (a second pack with an
// id already listed is skipped at reading) and removes its object, as the ball catalogue does.
#include <filesystem>
#include <vector>

#include "game/economy/currency_pack.h"
#include "game/economy/energy_pack.h"
#include "game/economy/reward_table.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

class PackCatalogue {
 public:
  struct Lists {
    std::vector<PurchaseProfile> currency;
    std::vector<EnergyProfile> energy;
    RewardTable rewards;
  };
  /// The file's lists (empty path: data/packs.json), with the fall-backs described above.
  static Lists Read(const std::filesystem::path& file = {});
  static Lists BuiltIn();
  /// The most units one energy pack gives (the shop's packs, or the table's before the shop is
  /// built): how far above the maximum a stored energy count can honestly be.
  static int LargestEnergyPack();
  /// Builds the two containers "CurrencyPacks" and "EnergyPacks" under `parent`; their packs
  /// register themselves when the outermost BuildScope ends.
  static void Build(engine::Scene& scene, const Lists& lists, engine::Object* parent = nullptr);
  static void BuildFromFile(engine::Scene& scene, engine::Object* parent = nullptr);
};

}  // namespace game
