#pragma once
// LoadingScene: the loading screen. It hides the banner, turns the music down to its in-game
// level and loads GameSceneManager's NextScene in the background with its activation held
// back. The percentage it shows climbs by one a frame towards the real progress (100 once the
// engine has the scene ready) and never ahead of it; at 100 % the scene is let in. A fast load
// thus still shows every step from 0 % to 100 %.
//
// A load that cannot finish (no such scene, or the scene failed while being made) shows a
// message and a button back to the main menu instead of a screen that never moves.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class Object;
}

namespace game {

class LoadingScene : public engine::Component {
 public:
  /// Scene data: the percentage ("37%").
  engine::Ref<engine::ui::Text> processText;
  /// Scene data (may be empty): a bar as long as the shown percentage (its rect's upper anchor).
  engine::Ref<engine::ui::Image> _processBar;
  /// Scene data: the percentage and what goes with it, hidden when the load cannot finish.
  engine::Ref<engine::Object> _progress;
  /// Scene data: shown, with `_failText`, when the load cannot finish.
  engine::Ref<engine::Object> _failPanel;
  engine::Ref<engine::ui::Text> _failText;

  std::shared_ptr<engine::AsyncOperation> async;
  int _nowprocess = 0;
  bool _isOver = false;

  /// The screen's layout under `canvas`, with the component on the canvas.
  static LoadingScene* Build(engine::Object* canvas);

  void Start() override;
  void Update() override;
  /// The fail panel's button: the main menu.
  void BackBtnCallback();

  bool Failed() const { return _failed; }

 private:
  void Show();
  /// `why` for the log (English), `shown` for the player (the language in use).
  void Fail(const std::string& why, const std::string& shown);

  bool _failed = false;
};

}  // namespace game
