#pragma once
// LevelDetailPanel: the level start panel, over the journey map or (to replay) over the game.
// It shows the stage, the level's description, its mode and the energy owned. PLAY spends one
// energy unit, flies the unit's icon to its place for 1 s and starts the level: in the game
// scene that is still open it restarts there, otherwise the level's match scene loads. With no
// energy PLAY opens the shop's energy page and spends nothing. A scene that cannot load gives
// the unit back and returns to the map. Made on demand (Create); whenever it is disabled it
// destroys itself.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class LevelProfile;

class LevelDetailPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> titleImage, sceneImage;
  engine::Ref<engine::ui::Text> stageText, introText, energyText;
  engine::Ref<engine::ui::Button> playButton, closeButton;
  engine::Ref<engine::Object> energyTag, energyBg;
  engine::Ref<engine::Object> _shop;
  const LevelProfile* _profile = nullptr;

  /// A new panel "LevelStart" as the last child of `parent`, shown.
  static LevelDetailPanel* Create(engine::Object* parent);
  /// Made under `canvas` for `level`, with what its close button does: how a game replays a
  /// level (the single-player controller's `_levelStartPanel`).
  static void ShowOver(engine::Object* canvas, const LevelProfile& level, std::function<void()> onClose);

  void Init(const LevelProfile& profile);
  void AddCloseListener(std::function<void()> listener) { _closeListener = std::move(listener); }
  void CloseDialog();
  /// True when an energy unit was spent and the level is on its way.
  bool Play();
  void StartGame();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::function<void()> _closeListener;
  bool _energySpent = false;
};

}  // namespace game
