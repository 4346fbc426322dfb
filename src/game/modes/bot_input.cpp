/*
 * Polls the base backend first, then undoes its pointer changes and lets the script write the
 * pointer; held keys stay as the base reported them.
 */
#include "game/modes/bot_input.h"

namespace game {

void BotInput::Poll(engine::InputFrame& frame) {
  const engine::InputFrame before = frame;
  if (base) base->Poll(frame);
  const auto keysHeld = frame.keysHeld;
  frame.pointer = before.pointer;
  frame.pointerHeld = before.pointerHeld;
  frame.pointerWentDown = false;
  frame.pointerWentUp = false;
  if (script) script->Poll(frame);
  frame.keysHeld = keysHeld;
}

}  // namespace game
