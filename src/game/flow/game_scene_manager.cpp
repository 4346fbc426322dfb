/*
 * Switches scenes through the engine's scene manager and sets a reduced screen resolution. What
 * the next scene needs is stored first, in _nextScene, GameManager or MainMenuManager, and only
 * then is the load requested. The resolution part keeps its size in two statics and applies it
 * again when a pause ends.
 */
#include "game/flow/game_scene_manager.h"

#include <cmath>

#include "engine/core/app_lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/screen.h"
#include "game/flow/main_menu_manager.h"
#include "game/match/game_manager.h"

namespace game {
namespace {
void Load(const std::string& name) { engine::SceneManager::Get().LoadScene(name); }
}  // namespace

bool GameSceneManager::Loading(const std::string& sceneName, const std::function<void()>& refund) {
  if (!engine::SceneManager::IsRegistered(sceneName)) {
    engine::Log::Line(engine::Str("Loading: no scene named '", sceneName, "'; back to the main menu"));
    // Runs before the menu load is requested; an empty function is skipped.
    if (refund) refund();
    GotoMainMenuScene(MenuType::Main);
    return false;
  }
  _nextScene = sceneName;
  Load(kLoadingScene);
  return true;
}

void GameSceneManager::GotoScene(const std::string& sceneName) { Load(sceneName); }

void GameSceneManager::GotoLevelScene(int from, int to) {
  // Without a GameManager the passage is not stored, but the menu scene still loads.
  if (GameManager* manager = engine::Share<GameManager>::Need()) {
    manager->fromLevel = from;
    manager->toLevel = to;
    manager->showJourney = true;
  }
  Load(kMenuScene);
}

void GameSceneManager::GotoMainMenuScene(MenuType type) {
  if (MainMenuManager::share) MainMenuManager::share->currentMenu = type;
  if (GameManager* manager = engine::Share<GameManager>::Need()) {
    manager->fromLevel = -1;
    manager->toLevel = -1;
    manager->showJourney = false;
  }
  Load(kMenuScene);
}

void GameSceneManager::GotoStartScene() { Load(kStartScene); }

void GameSceneManager::setDesignContentScale() {
  if (scaleWidth == 0 && scaleHeight == 0) {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // Leaves both sizes at 0, so a later call tries again.
    if (w <= 0 || h <= 0) return;
    const float r = static_cast<float>(w) / static_cast<float>(h);
    // The portrait design is 640 x 960; the ratio is compared as the float 2/3 rounds to.
    constexpr float kDesignRatio = 0.6666667f;
    int designW = 640, designH = 960;
    // Keeps the screen's shape with neither side below the design: 1536 x 2048 gives r = 0.75 and
    // 720 x 960, while 1080 x 1920 gives 0.5625 and 640 x 1137.
    if (r > kDesignRatio) {
      designW = static_cast<int>(std::floor(r * 960.0f));
    } else if (r < kDesignRatio) {
      designH = static_cast<int>(std::floor(640.0f / r));
    }
    // Scales down only: on a screen 640 wide the quotient is 1, both sizes stay 0 and no
    // resolution is set.
    if (static_cast<float>(designW) / static_cast<float>(w) < 1) {
      scaleWidth = designW;
      scaleHeight = designH;
    }
  }
  // The step alternates, 640 to 641 and back to 640, so the width never drifts.
  if (scaleWidth > 0 && scaleHeight > 0) {
    // A width a pixel off the last one makes the platform apply the resolution again after
    // the app comes back, where the same size would be ignored.
    scaleWidth += scaleWidth % 2 == 1 ? -1 : 1;
    engine::Screen::SetResolution(scaleWidth, scaleHeight, true);
  }
}

void GameSceneManager::OnEnable() { Listen(engine::AppLifecycle::EventPause, &GameSceneManager::OnAppPause); }

void GameSceneManager::OnAppPause(bool paused) {
  if (!paused) setDesignContentScale();
}

}  // namespace game
