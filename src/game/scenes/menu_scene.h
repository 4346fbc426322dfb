#pragma once
// The menu scene's builder, for the development scenes that start from it.
namespace engine {
class Scene;
}

namespace game {

/// Builds "MenuScene": the canvas with the money-bar slot, the panel stack "MenuManager", the
/// main menu and every panel its entries open, and MenuSceneCore.
void BuildMenuScene(engine::Scene& scene);

}  // namespace game
