/*
 * Registers energy packs as they wake and sells them for in-game money. Buy pays and grants inside
 * one transaction, and reports the sale after that scope has closed.
 */
#include "game/economy/energy_pack.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/economy/energy_assistant.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"

namespace game {

void Energy::Awake() {
  all.emplace(profile.id, profile);
  GetObject()->Destroy();
}

int Energy::Charge(const EnergyProfile& p) { return static_cast<int>(std::ceil(p.price)); }

MoneyType Energy::Buy(const EnergyProfile& p) {
  GlobalData* data = GlobalData::share;
  // Every type but Coin is charged as Cash, so a failed purchase cannot return None, which means
  // success.
  const MoneyType money = p.costType == MoneyType::Coin ? MoneyType::Coin : MoneyType::Cash;
  {
    SavesTransaction tx;
    // A null `data` returns here before money moves, so the report below can dereference it.
    if (!data || !Wallet::Spend(money, Charge(p), engine::Str("energy pack ", p.id))) return money;
    if (EnergyAssistant::share) EnergyAssistant::share->AddEnergy(p.nowCount);
  }
  if (GameSDKManager::share)
    GameSDKManager::share->UmengOnEventValue("Energy", "Buy", std::to_string(data->GetCurrentJourneyLevel()), 1);
  return MoneyType::None;
}

}  // namespace game
