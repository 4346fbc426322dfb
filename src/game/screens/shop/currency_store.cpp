/*
 * Start walks Purchase::all in its own order and adds a row for each pack whose type equals _type;
 * without a content object it adds none.
 */
#include "game/screens/shop/currency_store.h"

#include "engine/core/object.h"
#include "game/economy/currency_pack.h"
#include "game/screens/shop/purchase_item.h"

namespace game {

void CurrencyStore::Start() {
  engine::Object* content = _content.Get();
  if (!content) return;
  for (const auto& [id, pack] : Purchase::all) {
    if (pack.type != _type) continue;
    PurchaseItem* row = PurchaseItem::Make(content);
    row->GetObject()->SetLocalScale({1, 1, 1});
    row->InitItem(pack);
  }
}

}  // namespace game
