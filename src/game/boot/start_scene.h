#pragma once
// The start screen: the game's name, the play button, the more-games button. It plays the
// menus' music and asks the host for the banner. Play starts the tutorial (in "S2", through the
// loading screen) while the tutorial has not been finished ("New_Guide" is 1), and opens the
// main menu afterwards; while the tutorial is pending, the host's analytics hear "enter" when
// the screen starts and "play" when play is pressed. The back key asks the host to leave.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class PanelManager;

class StartSceneCore : public engine::Component {
 public:
  /// The screen's panel stack (scene data).
  engine::Ref<PanelManager> panelManager;
  /// The video-availability poll's timer. It is only ever moved towards 1 and the poll runs
  /// at 5, so the start screen never polls.
  float _timer = 1;

  void Start() override;
  void Update() override;
  void PlayBtnCallback();
  void MoreGameBtnCallback();
};

}  // namespace game
