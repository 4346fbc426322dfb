#pragma once
// BotInput: the input a bot shoots through: the window's own input (quit, keys, resizes) with
// the pointer taken from a script of swipes instead of the mouse or finger.
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace game {

class BotInput : public engine::InputBackend {
 public:
  engine::InputBackend* base = nullptr;
  engine::ScriptedInput* script = nullptr;
  void Poll(engine::InputFrame& frame) override;
};

}  // namespace game
