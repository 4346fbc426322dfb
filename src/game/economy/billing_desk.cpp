/*
 * Subscribes to the billing success event when enabled, then passes each event's product id
 * unchanged to Purchase for crediting.
 */
#include "game/economy/billing_desk.h"

#include "game/bridge/game_sdk_manager.h"
#include "game/economy/currency_pack.h"

namespace game {

void BillingDesk::OnEnable() { Listen(GameSDKManager::EventBillingSuccess, &BillingDesk::OnBillingSuccess); }

void BillingDesk::OnBillingSuccess(std::string productId) { Purchase::CreditBilling(productId); }

}  // namespace game
