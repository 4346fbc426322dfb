// "LoadingScene": the loading screen between the menus and a match.
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/boot/global_scene.h"
#include "game/screens/menu/loading_scene.h"

namespace game {
namespace {

void BuildLoading(engine::Scene& scene) {
  EnsureGlobalObject();
  engine::ui::CreateEventSystem(scene);
  LoadingScene::Build(engine::ui::CreateCanvas(scene)->GetObject());
}

}  // namespace

HF_REGISTER_SCENE("LoadingScene", BuildLoading);

}  // namespace game
