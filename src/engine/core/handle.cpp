/*
 * Keeps one table of slots that turns an index and a generation into a live object. Constructing a
 * HandleTarget claims a slot, destroying it retires the slot's generation, and ResolveHandle
 * returns the target only while both generations agree.
 */
#include "engine/core/handle.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  HandleTarget* target = nullptr;
  std::uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // index 0 is reserved for "none"
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};
Table& Handles() {
  static Table table;
  return table;
}
}  // namespace

HandleTarget::HandleTarget() {
  Table& t = Handles();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].target = this;
  handle_ = HandleId{index, t.slots[index].generation};
  ++t.live;
}

HandleTarget::~HandleTarget() {
  Table& t = Handles();
  Slot& slot = t.slots[handle_.index];
  slot.target = nullptr;
  // Ids still held elsewhere keep the old number: {5, 1} stops resolving once slot 5 moves to
  // generation 2, even after a new target reuses the slot.
  ++slot.generation;
  t.free.push_back(handle_.index);
  --t.live;
}

namespace detail {
HandleTarget* ResolveHandle(HandleId id) {
  if (id.index == 0) return nullptr;
  const Table& t = Handles();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.target : nullptr;
}
std::size_t LiveHandleCount() { return Handles().live; }
}  // namespace detail

}  // namespace engine
