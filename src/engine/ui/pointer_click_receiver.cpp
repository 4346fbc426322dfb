/*
 * Passes a click on to onClick's listeners with the receiver's own object.
 */
#include "engine/ui/pointer_click_receiver.h"

namespace engine::ui {

void PointerClickReceiver::OnPointerClick(PointerEventData& e) { onClick.Raise(GetObject(), e); }

}  // namespace engine::ui
