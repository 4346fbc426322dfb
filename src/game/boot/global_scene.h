#pragma once
// The scenes around start-up: the logo scene waits 3 seconds and loads "GloabalScene"; the global
// scene keeps the persistent object alive and, one frame later, loads "StartScene".
//
// The persistent object carries every component other scenes reach through `share`: the player
// data (GlobalData), the run state (GameManager), the scene manager (GameSceneManager), the menu
// to open (MainMenuManager), the sound and music players (GameSoundController,
// GameBMGController) and the host bridge (GameSDKManager). The global scene fixes the rendering
// resolution when it is made.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/common/saves/settings_keys.h"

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

/// The launch's saves: every default, flag and daily reset the persistent object and the first
/// scene after it write while they wake is held in one transaction, opened when the persistent
/// object wakes and committed at the end of the first frame of the scene shown after the global
/// one (the start screen, or a development start's scene), or when the object goes. A first
/// launch so writes its defaults with one sync instead of one a key; a launch killed before the
/// commit finds none of them and writes them all again. No player action can come before it: the
/// start screen's first frame takes no tap.
class LaunchSaves : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine CommitAfterFirstScene();
  std::unique_ptr<SavesTransaction> _saves;
};

/// The persistent object, made with its components when no global scene has run yet (a
/// development start at a later scene, a test). Needs a running engine.
engine::Object* EnsureGlobalObject();

}  // namespace game
