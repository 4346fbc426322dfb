/*
 * Registers authored packs in a shared table and turns a billing answer into money. Awake copies
 * the profile into `all` before its object goes, so CreditBilling needs only the table.
 */
#include "game/economy/currency_pack.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"

namespace game {

// Each pack under its table's own id; an id already there keeps its first pack.
void Purchase::Awake() {
  all.emplace(profile.id, profile);
  GetObject()->Destroy();
}

const PurchaseProfile* Purchase::CreditBilling(const std::string& productId) {
  // A std::map iterates by ascending key, which is what makes the lowest id win.
  for (const auto& [id, p] : all) {
    if (p.purchaseID != productId) continue;
    if (GameSDKManager::share) GameSDKManager::share->UmengPay(p.price, p.purchaseID, 1);
    if (GlobalData::share) {
      SavesTransaction tx;
      Wallet::Earn(p.type, p.nowCount, "currency pack \"" + p.purchaseID + "\"");
    }
    EventCredited.Raise(p.type);
    // Points into `all`; map nodes stay put when further packs are added.
    return &p;
  }
  engine::Log::Line(engine::Str("billing: no pack sells \"", productId, "\"; nothing credited"));
  return nullptr;
}

}  // namespace game
