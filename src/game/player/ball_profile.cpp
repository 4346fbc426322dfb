/*
 * Keeps a ball's ownership as a settings flag and sells the ball by charging the Wallet before
 * setting it.
 */
#include "game/player/ball_profile.h"

#include "game/common/saves/settings_keys.h"
#include "game/common/saves/settings_text.h"
#include "game/player/wallet.h"

namespace game {

bool BallProfile::IsBuy() const { return SettingsText::ReadFlag(OwnershipKey()); }

void BallProfile::SetIsBuy(bool value) const { SettingsText::WriteFlag(OwnershipKey(), value); }

bool BallProfile::Buy() const {
  if (IsBuy()) return false;
  // Opened before the charge, so coins and ownership are saved together.
  SavesTransaction tx;
  if (!Wallet::Spend(PriceType(), price, "ball \"" + name + "\"")) return false;
  SetIsBuy(true);
  return true;
}

}  // namespace game
