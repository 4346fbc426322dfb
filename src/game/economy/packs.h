#pragma once
// The packs the shop sells and the reward center's amounts, authored in data/packs.json:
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
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/common/money_type.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

/// One currency pack, bought with real money through the host's billing.
struct PurchaseProfile {
  int id = 0;
  std::string purchaseID;              ///< the product id the host bills and answers with
  MoneyType type = MoneyType::Coin;    ///< what it gives and which list shows it
  float price = 0;                     ///< dollars, as shown
  int oldCount = 0;                    ///< the crossed-out amount
  int nowCount = 0;                    ///< the amount credited
};

/// One energy pack, bought with coins or cash.
struct EnergyProfile {
  int id = 0;
  MoneyType costType = MoneyType::Cash;
  float price = 0;   ///< shown, and charged rounded up to a whole unit of money
  int oldCount = 0;  ///< the crossed-out count
  int nowCount = 0;  ///< the units granted
};

class Purchase : public engine::Component {
 public:
  PurchaseProfile profile;
  static inline std::map<int, PurchaseProfile> all;
  static int Count() { return static_cast<int>(all.size()); }
  void Awake() override;

  /// Raised after a bought pack was credited, with the money it gave: the shop's shower.
  static inline engine::Event<MoneyType> EventCredited;
  /// The host's billing answer: credits the first pack (lowest id) whose product id is exactly
  /// `productId`, reports the payment to analytics and raises EventCredited. An unknown id
  /// credits nothing. Returns the pack credited.
  static const PurchaseProfile* CreditBilling(const std::string& productId);
};

class Energy : public engine::Component {
 public:
  EnergyProfile profile;
  static inline std::map<int, EnergyProfile> all;
  static int Count() { return static_cast<int>(all.size()); }
  void Awake() override;

  /// The whole money a pack costs: its price rounded up, so a pack priced 0.5 costs 1.
  static int Charge(const EnergyProfile& p);
  /// Buys `p`: when the player has its charge in its money, pays it (Wallet::Spend) and adds its
  /// units in one transaction, and reports it; returns MoneyType::None. Otherwise charges nothing and returns the
  /// money that is short, for the caller to open that page of the shop.
  static MoneyType Buy(const EnergyProfile& p);
};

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

/// The row texts of a pack: "+20%" for 1000 -> 1200; no percentage without an old count.
std::string PackGainText(int oldCount, int nowCount);
/// "1,200": thousands separators, no decimals.
std::string Thousands(long long n);
/// "0.99", "5", "1.5": the price in its shortest decimal form.
std::string PriceText(float price);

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

/// Credits the host's billing answers while the game runs, whether the shop shows or not: on the
/// persistent object.
class BillingDesk : public engine::Component {
 public:
  void OnEnable() override;
  void OnBillingSuccess(std::string productId);
};

}  // namespace game
