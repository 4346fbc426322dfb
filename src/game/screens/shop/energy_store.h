#pragma once
// EnergyStore: the energy-pack list, one EnergyItem a pack.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}

namespace game {

/// The energy-pack list, made once when it starts.
class EnergyStore : public engine::Component {
 public:
  engine::Ref<engine::Object> _content;
  void Start() override;
};

}  // namespace game
