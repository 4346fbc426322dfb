#pragma once
// BillingDesk: credits the host's billing answers while the game runs, whether the shop shows or
// not; on the persistent object.
#include <string>

#include "engine/core/component.h"

namespace game {

/// Credits the host's billing answers while the game runs, whether the shop shows or not: on the
/// persistent object.
class BillingDesk : public engine::Component {
 public:
  void OnEnable() override;
  void OnBillingSuccess(std::string productId);
};

}  // namespace game
