#pragma once
// The toolkit's component kinds as Component::KindBits, so the canvas walk tells them apart
// without a cast.
#include <cstdint>

namespace engine::ui {

enum UiKind : std::uint8_t {
  kRectKind = 1,
  kGraphicKind = 2,
  kGroupKind = 4,
  kMaskKind = 8,
  kLayoutKind = 16,
};

}  // namespace engine::ui
