#pragma once
// VenueOverride: a test's own venue table for its lifetime; the shipped one comes back after.
#include <functional>

#include "game/common/venues/venue_table.h"

namespace test_support {

class VenueOverride {
 public:
  explicit VenueOverride(const std::function<void(game::VenueTable&)>& change) {
    game::VenueTable table = game::VenueTable::Current();
    change(table);
    game::VenueTable::Set(std::move(table));
  }
  ~VenueOverride() { game::VenueTable::Forget(); }
  VenueOverride(const VenueOverride&) = delete;
  VenueOverride& operator=(const VenueOverride&) = delete;
};

}  // namespace test_support
