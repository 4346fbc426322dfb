/*
 * Turns a value into widget text only when it differs from the last shown.
 */
#include "game/hud/shown_number.h"

#include <string>

#include "engine/ui/text.h"

namespace game {

void ShownNumber::Show(int value) {
  engine::ui::Text* t = text.Get();
  // With no widget the value is not recorded, so a widget set later still gets it.
  if (!t || value == shown) return;
  shown = value;
  t->SetText(std::to_string(value));
}

}  // namespace game
