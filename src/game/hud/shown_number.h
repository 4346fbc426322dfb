#pragma once
// ShownNumber: a whole number in a text widget, rewritten only when it changes. The score
// boxes read their ledger every frame through one (the ledger itself writes no widget).
#include <climits>

#include "engine/core/handle.h"

namespace engine::ui {
class Text;
}

namespace game {

struct ShownNumber {
  engine::Ref<engine::ui::Text> text;
  int shown = INT_MIN;

  /// The text reads `value` as a plain number from now on.
  void Show(int value);
};

}  // namespace game
