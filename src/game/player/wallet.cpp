/*
 * Moves money by rewriting one stored balance per currency. Spend and Earn first pass the shared
 * refusal check, then change the balance through AddUserMoney and log the amount left after the
 * move. Nothing is cached, so each call starts from the stored balance.
 */
#include "game/player/wallet.h"

#include <limits>

#include "engine/core/log.h"
#include "game/common/saves/settings_keys.h"

namespace game {
namespace {

// Returning nullptr for None is what marks a type as unpayable for Refused, Balance and
// AddUserMoney.
const SettingsKey* MoneyKey(MoneyType type) {
  switch (type) {
    case MoneyType::Coin: return &keys::CoinCount;
    case MoneyType::Cash: return &keys::CashCount;
    case MoneyType::None: break;
  }
  return nullptr;
}

// True means the move must stop, and the log line is already written. An amount of 0 passes, so a
// free item can go through Spend.
bool Refused(const char* what, MoneyType type, int amount, std::string_view reason) {
  if (MoneyKey(type) && amount >= 0) return false;
  engine::Log::Line(engine::Str("wallet: ", what, " of ", amount, " ", MoneyTypeName(type), " refused (", reason, ")"));
  return true;
}

}  // namespace

int Wallet::Balance(MoneyType type) {
  const SettingsKey* key = MoneyKey(type);
  return key ? key->GetInt() : 0;
}

bool Wallet::Spend(MoneyType type, int amount, std::string_view reason) {
  if (Refused("spend", type, amount, reason)) return false;
  const int balance = Balance(type);
  if (balance < amount) {
    engine::Log::Line(engine::Str("wallet: ", amount, " ", MoneyTypeName(type), " short for ", reason, " (", balance, " owned)"));
    return false;
  }
  // Negating cannot overflow, as Refused has already turned away negative amounts.
  AddUserMoney(type, -amount);
  engine::Log::Line(engine::Str("wallet: -", amount, " ", MoneyTypeName(type), " for ", reason, ", ", Balance(type), " left"));
  return true;
}

bool Wallet::Earn(MoneyType type, int amount, std::string_view reason) {
  if (Refused("earning", type, amount, reason)) return false;
  AddUserMoney(type, amount);
  engine::Log::Line(engine::Str("wallet: +", amount, " ", MoneyTypeName(type), " for ", reason, ", ", Balance(type), " owned"));
  return true;
}

void Wallet::AddUserMoney(MoneyType type, int val) {
  const SettingsKey* key = MoneyKey(type);
  if (!key) return;
  // A sum past the ends of an int would be undefined; the balance stops at the end instead.
  const long long want = static_cast<long long>(key->GetInt()) + val;
  // With a 32-bit int, 2147483600 plus 100 gives 2147483700 in the wide type and is kept as
  // 2147483647.
  const int kept = SaturatedAmount(want);
  if (kept != want) engine::Log::Line(engine::Str("wallet: ", key->key, " ", want, " clamped to ", kept));
  key->SetInt(kept);
}

}  // namespace game
