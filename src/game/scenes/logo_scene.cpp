// First scene at launch. Replaced by the real logo sequence with the scenes subsystem.
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace game {
namespace {
void BuildLogoScene(engine::Scene& scene) { scene.CreateObject("Logo"); }
}  // namespace
HF_REGISTER_SCENE("LogoScene", BuildLogoScene);
}  // namespace game
