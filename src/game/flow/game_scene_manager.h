#pragma once
// GameSceneManager: the one place that switches scenes. Heavy scenes (the match scenes "S1" to
// "S5") are reached through "LoadingScene", which loads them in the background; light ones
// ("MenuScene", "StartScene") are loaded at once. Lives on the persistent object, so the scene
// the loading screen is to load survives the switch to it. Reached through `share`.
//
// It also fixes the rendering resolution at a reduced design size (setDesignContentScale):
// once when the global scene is made, and again each time the app comes back from the
// background (engine::AppLifecycle::EventPause with false).
//
// A scene name that no scene is registered under is refused by Loading: one log line, the
// refund the caller gave is paid, and the main menu opens, so a bad target never leaves the
// player on a loading screen stuck at 0 %.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/subscriptions.h"
#include "game/common/play_types.h"

namespace game {

class GameSceneManager : public engine::Component {
 public:
  static inline GameSceneManager* share = nullptr;
  engine::Share<GameSceneManager> _shareSlot{this};

  static constexpr const char* kLoadingScene = "LoadingScene";
  static constexpr const char* kMenuScene = "MenuScene";
  static constexpr const char* kStartScene = "StartScene";

  /// The reduced design resolution; 0 until setDesignContentScale has computed it (and for
  /// ever on a screen that is not wider than the design).
  static inline int scaleWidth = 0;
  static inline int scaleHeight = 0;

  /// The scene the loading screen loads.
  const std::string& NextScene() const { return _nextScene; }
  void SetNextScene(std::string name) { _nextScene = std::move(name); }

  /// Stores `sceneName` and loads "LoadingScene" at once; the loading screen loads the scene.
  /// An unknown name: one log line, `refund` (what the caller spent for this game) is called,
  /// and the main menu opens; returns false.
  bool Loading(const std::string& sceneName, const std::function<void()>& refund = {});
  /// Loads `sceneName` at once, without the loading screen.
  void GotoScene(const std::string& sceneName);
  /// Stores the journey passage (from, to; -1 for none) in GameManager and loads "MenuScene"
  /// on the journey map.
  void GotoLevelScene(int from, int to);
  /// Stores the menu to open in MainMenuManager and loads "MenuScene" on that menu.
  void GotoMainMenuScene(MenuType type);
  void GotoStartScene();

  /// The resolution fix: computes the design size from the screen once, then toggles its width
  /// by a pixel and asks for it, full screen, on every call. Nothing on a screen that is not
  /// wider than the design.
  static void setDesignContentScale();

  void OnEnable() override;

 private:
  void OnAppPause(bool paused);

  std::string _nextScene;
};

}  // namespace game
