/*
 * Turns the pack table into shop entries. Read fills Lists from the table, and BuildFromFile hands
 * the rewards to RewardTable and the packs to Build, which creates an object per pack whose Awake
 * registers it in Purchase::all or Energy::all. LargestEnergyPack and RewardTable::Get may be
 * asked before that and then read the table themselves.
 */
#include "game/economy/pack_catalogue.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"
#include "game/economy/energy_assistant.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"

namespace game {
namespace {

constexpr const char* kFallback = "using the built-in packs";

// "Coin" or "Cash" under `key`; an absent key leaves `out`, anything else refuses the entry.
void ReadMoney(const DataNode& e, const char* key, MoneyType& out) {
  const std::optional<std::string> name = e.Text(key);
  if (!name) return;
  if (*name == "Coin")
    out = MoneyType::Coin;
  else if (*name == "Cash")
    out = MoneyType::Cash;
  else
    e.Refuse(engine::Str("\"", key, "\" must be \"Coin\" or \"Cash\""));
}

}  // namespace

// ---- the table ----

PackCatalogue::Lists PackCatalogue::BuiltIn() {
  Lists l;
  l.currency = {
      {1, "com.hoopflick.coins.small", MoneyType::Coin, 0.99f, 1000, 1200},
      {3, "com.hoopflick.coins.large", MoneyType::Coin, 4.99f, 6000, 8000},
      {5, "com.hoopflick.cash.small", MoneyType::Cash, 0.99f, 10, 12},
      {7, "com.hoopflick.cash.large", MoneyType::Cash, 4.99f, 60, 80},
  };
  l.energy = {
      {1, MoneyType::Coin, 500, 5, 5},
      {2, MoneyType::Cash, 5, 10, 12},
  };
  return l;
}

PackCatalogue::Lists PackCatalogue::Read(const std::filesystem::path& file) {
  Lists builtIn = BuiltIn();
  const std::optional<DataTable> table = DataTable::Read(tables::kPacks, file, kFallback);
  if (!table) return builtIn;
  Lists out;
  std::set<std::string> ids;
  for (const DataNode& e : (*table)["currencyPacks"].Items()) {
    PurchaseProfile p;
    p.id = e.Int("id").value_or(0);
    p.purchaseID = e.Text("purchaseID").value_or("");
    ReadMoney(e, "type", p.type);
    p.price = static_cast<float>(e.Number("price").value_or(0));
    p.oldCount = e.Int("oldCount").value_or(0);
    p.nowCount = e.Int("nowCount").value_or(0);
    // `ids` holds accepted packs only, so a refused pack does not block a later one with the same
    // product id. The check must come before the Refused test below, which drops the entry.
    if (!e.Refused() && ids.count(p.purchaseID))
      e.Refuse(engine::Str("product id \"", p.purchaseID, "\" is already sold by an earlier pack"));
    if (e.Refused()) continue;
    ids.insert(p.purchaseID);
    out.currency.push_back(p);
  }
  for (const DataNode& e : (*table)["energyPacks"].Items()) {
    EnergyProfile p;
    p.id = e.Int("id").value_or(0);
    ReadMoney(e, "costType", p.costType);
    p.price = static_cast<float>(e.Number("price").value_or(0));
    p.oldCount = e.Int("oldCount").value_or(0);
    p.nowCount = e.Int("nowCount").value_or(0);
    if (!e.Refused()) out.energy.push_back(p);
  }
  // The two lists fall back separately: a table with good currency packs but no usable energy pack
  // keeps the former and takes only its energy packs from BuiltIn.
  if (out.currency.empty()) {
    table->Note(engine::Str("no usable currency pack; ", kFallback));
    out.currency = builtIn.currency;
  }
  if (out.energy.empty()) {
    table->Note(engine::Str("no usable energy pack; ", kFallback));
    out.energy = builtIn.energy;
  }
  const DataNode r = (*table)["rewards"];
  // Starts from RewardTable's own defaults, so an absent key keeps its default.
  RewardTable t;
  t.timeReward = r.Int("timeReward").value_or(t.timeReward);
  t.videoReward = r.Int("videoReward").value_or(t.videoReward);
  t.coinVideoMaxTimes = r.Int("coinVideoMaxTimes").value_or(t.coinVideoMaxTimes);
  t.cashVideoMaxTimes = r.Int("cashVideoMaxTimes").value_or(t.cashVideoMaxTimes);
  // Rewards are taken all or none: once `r` is refused, the values already read into `t` are
  // dropped and out.rewards keeps its defaults.
  if (r.Present() && !r.Refused()) out.rewards = t;
  return out;
}

int PackCatalogue::LargestEnergyPack() {
  // The shop's packs once it has registered them; until then the table's, read once.
  static std::optional<int> fromTable;
  int most = 0;
  // An empty Energy::all means that no pack has woken yet; only then does the cached table value
  // below count.
  for (const auto& [id, p] : Energy::all) most = std::max(most, p.nowCount);
  if (!Energy::all.empty()) return most;
  if (!fromTable) {
    // The optional needs a value before the loop dereferences it. With the built-in packs the
    // result is max(5, 12) = 12.
    fromTable = 0;
    for (const EnergyProfile& p : Read().energy) *fromTable = std::max(*fromTable, p.nowCount);
  }
  return *fromTable;
}

namespace {
std::optional<RewardTable> g_rewards;
}

void RewardTable::Use(const RewardTable& table) { g_rewards = table; }

const RewardTable& RewardTable::Get() {
  // The first call reads the table unless Use came earlier. The reference is to the shared value,
  // so a later Use changes what its holder sees.
  if (!g_rewards) g_rewards = PackCatalogue::Read().rewards;
  return *g_rewards;
}

void PackCatalogue::Build(engine::Scene& scene, const Lists& lists, engine::Object* parent) {
  // The profile is assigned after AddComponent returns, so Awake has to wait for the end of this
  // scope; run earlier, it would register a default profile under id 0.
  engine::BuildScope scope;
  engine::Object* currency = scene.CreateObject("CurrencyPacks", parent);
  for (const PurchaseProfile& p : lists.currency) currency->CreateChild(p.purchaseID)->AddComponent<Purchase>()->profile = p;
  engine::Object* energy = scene.CreateObject("EnergyPacks", parent);
  for (const EnergyProfile& p : lists.energy) energy->CreateChild("EnergyPack")->AddComponent<Energy>()->profile = p;
}

void PackCatalogue::BuildFromFile(engine::Scene& scene, engine::Object* parent) {
  const Lists lists = Read();
  // Sharing the rewards from this read spares RewardTable::Get a read of its own.
  RewardTable::Use(lists.rewards);
  Build(scene, lists, parent);
}

}  // namespace game
