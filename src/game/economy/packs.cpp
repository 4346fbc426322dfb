/*
 * Carries packs from the JSON table to credited money. Read checks the fields through Entry, Build
 * makes an object per pack, and Awake numbers the pack by its position and copies it into a static
 * map. From those maps CreditBilling serves the billing answers passed on by BillingDesk, and Buy
 * sells energy for coins or cash. The maps fill only as packs wake, so a billing answer before
 * that credits nothing.
 */
#include "game/economy/packs.h"

#include <cmath>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/data_table.h"
#include "game/common/settings_keys.h"
#include "game/economy/energy_assistant.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"

namespace game {
namespace {

constexpr const char* kFallback = "using the built-in packs";

// A field check: the first problem of an entry is kept in `problem`.
struct Entry {
  // A reference, so the JSON value must outlive the Entry.
  const nlohmann::json& e;
  std::string problem;

  bool Money(const char* key, MoneyType& out) {
    if (!e.contains(key)) return true;  // the default stands
    if (e[key] == "Coin") {
      out = MoneyType::Coin;
    } else if (e[key] == "Cash") {
      out = MoneyType::Cash;
    } else {
      Fail(engine::Str("\"", key, "\" must be \"Coin\" or \"Cash\""));
      return false;
    }
    return true;
  }
  void Whole(const char* key, int minimum, int& out) {
    // The presence test comes first because a const JSON object must not be indexed with a missing
    // key. The range is checked as long long before the narrowing to int, so 3000000000 is refused
    // and not wrapped. A value written 5.0 is refused too, as the parser holds it as a
    // floating-point number.
    if (!e.contains(key) || !e[key].is_number_integer() || e[key].get<long long>() < minimum ||
        e[key].get<long long>() > 1000000000) {
      Fail(engine::Str("\"", key, "\" must be a whole number of at least ", minimum));
      return;
    }
    out = e[key].get<int>();
  }
  void Price(const char* key, float& out) {
    // The negated comparison also turns away NaN, for which a plain `< 0` would be false.
    if (!e.contains(key) || !e[key].is_number() || !(e[key].get<double>() >= 0) || e[key].get<double>() > 1e6) {
      Fail(engine::Str("\"", key, "\" must be a number from 0 to 1000000"));
      return;
    }
    out = e[key].get<float>();
  }
  void Fail(std::string why) {
    if (problem.empty()) problem = std::move(why);
  }
};

void Skip(const std::filesystem::path& path, const char* what, int n, const std::string& why) {
  engine::Log::Line(engine::Str("packs: ", path.string(), ": ", what, " ", n, " skipped: ", why));
}

}  // namespace

// ---- registration ----

void Purchase::Awake() {
  // Replaces whatever id the profile carried with the pack's place in its container. CreditBilling
  // counts from 1 to Count(), so these ids must run without gaps: with ids 1 and 3, Count() is 2
  // and pack 3 would never be reached.
  profile.id = GetObject()->SiblingIndex() + 1;
  all.emplace(profile.id, profile);  // an id already there keeps its first pack
  GetObject()->Destroy();
}

void Energy::Awake() {
  profile.id = GetObject()->SiblingIndex() + 1;
  all.emplace(profile.id, profile);
  GetObject()->Destroy();
}

const PurchaseProfile* Purchase::CreditBilling(const std::string& productId) {
  // Counting upwards makes the lowest id win if two packs share a product id.
  for (int id = 1; id <= Count(); ++id) {
    auto it = all.find(id);
    if (it == all.end() || it->second.purchaseID != productId) continue;
    const PurchaseProfile& p = it->second;
    if (GameSDKManager::share) GameSDKManager::share->UmengPay(p.price, p.purchaseID, 1);
    if (GlobalData::share) {
      SavesTransaction tx;
      Wallet::Earn(p.type, p.nowCount, "currency pack \"" + p.purchaseID + "\"");
    }
    // Raised after the transaction's scope has closed, so listeners run outside it.
    EventCredited.Raise(p.type);
    return &p;
  }
  engine::Log::Line(engine::Str("billing: no pack sells \"", productId, "\"; nothing credited"));
  return nullptr;
}

int Energy::Charge(const EnergyProfile& p) { return static_cast<int>(std::ceil(p.price)); }

MoneyType Energy::Buy(const EnergyProfile& p) {
  GlobalData* data = GlobalData::share;
  // Anything but Coin is paid in Cash. This is also the value returned on failure, so it can never
  // be None, the sign of success.
  const MoneyType money = p.costType == MoneyType::Coin ? MoneyType::Coin : MoneyType::Cash;
  {
    // The scope ties payment and units together and ends before the report; the early return
    // leaves it too.
    SavesTransaction tx;
    if (!data || !Wallet::Spend(money, Charge(p), engine::Str("energy pack ", p.id))) return money;
    if (EnergyAssistant::share) EnergyAssistant::share->AddEnergy(p.nowCount);
  }
  if (GameSDKManager::share)
    GameSDKManager::share->UmengOnEventValue("Energy", "Buy", std::to_string(data->GetCurrentJourneyLevel()), 1);
  return MoneyType::None;
}

void BillingDesk::OnEnable() { Listen(GameSDKManager::EventBillingSuccess, &BillingDesk::OnBillingSuccess); }

// The returned pack is not needed: an unknown id is logged by CreditBilling, and a credit is
// announced through EventCredited.
void BillingDesk::OnBillingSuccess(std::string productId) { Purchase::CreditBilling(productId); }

// ---- texts ----

std::string PackGainText(int oldCount, int nowCount) {
  // Without an old amount there is nothing to compare with: the row shows the amount alone.
  if (oldCount <= 0) return {};
  // Converting to double first keeps the subtraction and the factor 100 from overflowing int. The
  // fraction is cut, not rounded: 6000 to 8000 gives 33.33 and shows "+33%".
  const double gain = std::trunc((static_cast<double>(nowCount) - oldCount) * 100.0 / oldCount);
  return engine::Str("+", static_cast<long long>(gain), "%");
}

std::string Thousands(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come form whole groups of three. For 1234567 that
    // is at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567"; the i > 0 test keeps 123 from
    // starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

std::string PriceText(float price) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros, which hides the float's inexact
  // tail: 0.99f prints as "0.99", 5 as "5".
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(price));
  return buf;
}

// ---- the table ----

PackCatalogue::Lists PackCatalogue::BuiltIn() {
  Lists l;
  // The id 0 is overwritten in Awake, so the order of this list decides the ids.
  l.currency = {
      {0, "com.hoopflick.coins.small", MoneyType::Coin, 0.99f, 1000, 1200},
      {0, "com.hoopflick.coins.large", MoneyType::Coin, 4.99f, 6000, 8000},
      {0, "com.hoopflick.cash.small", MoneyType::Cash, 0.99f, 10, 12},
      {0, "com.hoopflick.cash.large", MoneyType::Cash, 4.99f, 60, 80},
  };
  l.energy = {
      {0, MoneyType::Coin, 500, 5, 5},
      {0, MoneyType::Cash, 5, 10, 12},
  };
  return l;
}

PackCatalogue::Lists PackCatalogue::Read(const std::filesystem::path& file) {
  // Only names the file in log lines; ReadDocument receives `file` as it was passed in.
  const std::filesystem::path path = file.empty() ? engine::Paths::ContentDir() / "packs.json" : file;
  Lists builtIn = BuiltIn();
  const std::optional<nlohmann::json> doc = DataTable::ReadDocument("packs", "packs.json", file, kFallback);
  if (!doc || !doc->is_object()) {
    if (doc) engine::Log::Line(engine::Str("packs: ", path.string(), ": not an object; ", kFallback));
    return builtIn;
  }
  Lists out;
  // Returns a copy of the named list. An absent one comes back empty, so its loop does nothing and
  // the empty check further down puts in the built-in packs.
  auto list = [&](const char* key) -> std::vector<nlohmann::json> {
    if (!doc->contains(key) || !(*doc)[key].is_array()) {
      engine::Log::Line(engine::Str("packs: ", path.string(), ": no list \"", key, "\"; ", kFallback));
      return {};
    }
    std::vector<nlohmann::json> v((*doc)[key].begin(), (*doc)[key].end());
    if (v.size() > DataTable::kMaxEntries) {
      engine::Log::Line(engine::Str("packs: ", path.string(), ": \"", key, "\" lists ", v.size(), " packs; the first ",
                                    DataTable::kMaxEntries, " are kept"));
      v.resize(DataTable::kMaxEntries);
    }
    return v;
  };

  std::set<std::string> ids;
  int n = 0;
  for (const nlohmann::json& e : list("currencyPacks")) {
    // Counted before any check, so the logged number is the entry's place in the list, starting at
    // 1, even after earlier skips.
    ++n;
    Entry f{e};
    PurchaseProfile p;
    // contains() is false for every key of a non-object, so without this test the log would blame
    // a missing purchaseID.
    if (!e.is_object()) {
      Skip(path, "currency pack", n, "not an object");
      continue;
    }
    if (!e.contains("purchaseID") || !e["purchaseID"].is_string() || e["purchaseID"].get<std::string>().empty())
      f.Fail("\"purchaseID\" must be a product id");
    else
      p.purchaseID = e["purchaseID"].get<std::string>();
    // The result can be ignored: a failure stays in f.problem, which is tested once after all
    // fields.
    f.Money("type", p.type);
    f.Price("price", p.price);
    f.Whole("oldCount", 0, p.oldCount);
    f.Whole("nowCount", 1, p.nowCount);
    if (f.problem.empty() && ids.count(p.purchaseID))
      f.Fail(engine::Str("product id \"", p.purchaseID, "\" is already sold by an earlier pack"));
    if (!f.problem.empty()) {
      Skip(path, "currency pack", n, f.problem);
      continue;
    }
    // Entered only on acceptance, so a skipped pack leaves its product id free for a later one.
    ids.insert(p.purchaseID);
    out.currency.push_back(p);
  }
  n = 0;
  for (const nlohmann::json& e : list("energyPacks")) {
    ++n;
    Entry f{e};
    EnergyProfile p;
    if (!e.is_object()) {
      Skip(path, "energy pack", n, "not an object");
      continue;
    }
    f.Money("costType", p.costType);
    f.Price("price", p.price);
    f.Whole("oldCount", 0, p.oldCount);
    f.Whole("nowCount", 1, p.nowCount);
    if (!f.problem.empty()) {
      Skip(path, "energy pack", n, f.problem);
      continue;
    }
    out.energy.push_back(p);
  }
  // Covers a missing list as well as one whose packs were all skipped; each list falls back on its
  // own.
  if (out.currency.empty()) {
    engine::Log::Line(engine::Str("packs: ", path.string(), ": no usable currency pack; ", kFallback));
    out.currency = builtIn.currency;
  }
  if (out.energy.empty()) {
    engine::Log::Line(engine::Str("packs: ", path.string(), ": no usable energy pack; ", kFallback));
    out.energy = builtIn.energy;
  }

  if (doc->contains("rewards")) {
    const nlohmann::json& r = (*doc)["rewards"];
    if (!r.is_object()) {
      engine::Log::Line(engine::Str("packs: ", path.string(), ": \"rewards\" must be an object; using the built-in rewards"));
    } else {
      Entry f{r};
      RewardTable t;
      // Whole refuses an absent key, so all four numbers must be given: a group with only
      // timeReward is dropped entirely and out.rewards keeps its defaults.
      f.Whole("timeReward", 1, t.timeReward);
      f.Whole("videoReward", 1, t.videoReward);
      f.Whole("coinVideoMaxTimes", 0, t.coinVideoMaxTimes);
      f.Whole("cashVideoMaxTimes", 0, t.cashVideoMaxTimes);
      if (f.problem.empty())
        out.rewards = t;
      else
        engine::Log::Line(engine::Str("packs: ", path.string(), ": rewards: ", f.problem, "; using the built-in rewards"));
    }
  }
  return out;
}

namespace {
std::optional<RewardTable> g_rewards;
}

void RewardTable::Use(const RewardTable& table) { g_rewards = table; }

const RewardTable& RewardTable::Get() {
  // Read once on first use unless Use has already set the table; later calls return the same
  // shared value.
  if (!g_rewards) g_rewards = PackCatalogue::Read().rewards;
  return *g_rewards;
}

void PackCatalogue::Build(engine::Scene& scene, const Lists& lists, engine::Object* parent) {
  // Holds Awake back until the profiles are assigned. Without it a pack would register with an
  // empty purchaseID, and the host's answer for its product would find no match.
  engine::BuildScope scope;
  engine::Object* currency = scene.CreateObject("CurrencyPacks", parent);
  for (const PurchaseProfile& p : lists.currency) currency->CreateChild(p.purchaseID)->AddComponent<Purchase>()->profile = p;
  engine::Object* energy = scene.CreateObject("EnergyPacks", parent);
  for (const EnergyProfile& p : lists.energy) energy->CreateChild("EnergyPack")->AddComponent<Energy>()->profile = p;
}

void PackCatalogue::BuildFromFile(engine::Scene& scene, engine::Object* parent) {
  const Lists lists = Read();
  RewardTable::Use(lists.rewards);
  Build(scene, lists, parent);
}

}  // namespace game
