/*
 * Passes ownership straight to the settings store, so no profile copy holds a flag of its own.
 */
#include "game/player/ball_profile.h"

#include "game/common/settings_text.h"

namespace game {

bool BallProfile::IsBuy() const { return SettingsText::ReadFlag(OwnershipKey()); }

void BallProfile::SetIsBuy(bool value) const { SettingsText::WriteFlag(OwnershipKey(), value); }

}  // namespace game
