#pragma once
// The scenes around start-up: the logo scene waits 3 seconds and loads "GloabalScene"; the global
// scene keeps the persistent object alive and, one frame later, loads "StartScene".
//
// The persistent object carries every component other scenes reach through `share`: the player
// data (GlobalData), the run state (GameManager), the scene manager (GameSceneManager), the menu
// to open (MainMenuManager), the sound and music players (GameSoundController,
// GameBMGController) and the host bridge (GameSDKManager). The global scene fixes the rendering
// resolution when it is made.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

/// The logo scene's timer.
class LogoScene : public engine::Component {
 public:
  float _waitSeconds = 3;
  void Start() override;
  /// Where the sounds are made in slices (the browser), one slice a frame while the logo shows.
  void Update() override;

 private:
  engine::Routine WaitAndLoad();
  /// Opens the sound device and starts making the sounds once the first frame is shown.
  engine::Routine PrepareSounds();
};

class GlobalSceneCore : public engine::Component {
 public:
  /// The persistent object (scene data).
  engine::Ref<engine::Object> _globalData;
  /// The resolution fix.
  void Awake() override;
  void Start() override;

 private:
  engine::Routine GotoStart();
};

/// The persistent object, made with its components when no global scene has run yet (a
/// development start at a later scene, a test). Needs a running engine.
engine::Object* EnsureGlobalObject();

}  // namespace game
