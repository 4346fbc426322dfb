/*
 * Runs the switching as a routine; empty references are skipped yet still counted, so load_index
 * ends at Objects' size.
 */
#include "game/screens/menu/scene_loading_core.h"

#include "engine/core/object.h"

namespace game {

void SceneLoadingCore::Start() { StartRoutine(SwitchOn()); }

engine::Routine SceneLoadingCore::SwitchOn() {
  for (const engine::Ref<engine::Object>& ref : Objects) {
    if (engine::Object* o = ref.Get()) o->SetActive(true);
    ++load_index;
  }
  co_await engine::NextFrame();
}

}  // namespace game
