#pragma once
// PointerClickReceiver: raises onClick with the tapped object whenever its object (or a child
// that does not handle clicks itself) is tapped. Put it on any raycast-target widget that must
// react to a tap without being a Button (a card, a dialog's backdrop).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class PointerClickReceiver final : public Component, public IPointerClickHandler {
 public:
  /// The receiver's own object and the event.
  Event<Object*, const PointerEventData&> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine::ui
