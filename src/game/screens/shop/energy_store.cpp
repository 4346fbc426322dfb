/*
 * Makes one row per entry of Energy::all under the content object, in that container's order;
 * without a content object no rows are made.
 */
#include "game/screens/shop/energy_store.h"

#include "engine/core/object.h"
#include "game/economy/energy_pack.h"
#include "game/screens/shop/energy_item.h"

namespace game {

void EnergyStore::Start() {
  engine::Object* content = _content.Get();
  if (!content) return;
  for (const auto& [id, pack] : Energy::all) {
    EnergyItem* row = EnergyItem::Make(content);
    row->GetObject()->SetLocalScale({1, 1, 1});
    row->InitItem(pack);
  }
}

}  // namespace game
