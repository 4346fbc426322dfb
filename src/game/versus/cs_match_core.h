#pragma once
// CSMatchCore: the tournament bracket, carried by the persistent object while a tournament runs
// so that it outlives the scene changes between rounds. Added and removed through
// GlobalData::AddCSMatchCore / RemoveCSMatchCore.
//
// For now only the part the player data needs: the class-wide instance. The bracket itself
// (entrants, rounds, sets) comes with the tournament.
#include "engine/core/component.h"

namespace game {

class CSMatchCore : public engine::Component {
 public:
  /// The running bracket; nullptr when no tournament runs.
  static inline CSMatchCore* share = nullptr;
  engine::Share<CSMatchCore> _shareSlot{this};

};

}  // namespace game
