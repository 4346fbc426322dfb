#pragma once
// SinglePlayerPage: the single-player page of the menu: the record of each of the six modes and
// one button per mode. A mode button chooses a plain game of that mode (no mission, no level)
// and loads its court through the loading scene: CHALLENGE plays at venue 1, ARCADE at 2,
// TIME_ATTACK at 3, NOT_MISS at 4, FREE_THROW and THREE_POINT both at 5.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/animator.h"

namespace engine::ui {
class Text;
}

namespace game {

class PanelManager;

class SinglePlayerPage : public engine::Component {
 public:
  static constexpr int kModes = 6;
  /// The mode buttons' object names, by SingleType number.
  static constexpr std::array<const char*, kModes> kButtons = {"ChallengeBtn", "ArcadeBtn",    "TimeAttackBtn",
                                                               "NotMissBtn",   "FreeThrowBtn", "ThreePointBtn"};

  // ---- scene data ----
  std::array<engine::Ref<engine::ui::Text>, kModes> records;
  engine::Ref<PanelManager> _menuManager;
  /// The panel the back button returns to (the main menu).
  engine::Ref<engine::ui::Animator> _backTo;

  /// The page as a main panel "SinglePlayer" under `parent` (inactive).
  static SinglePlayerPage* Build(engine::Object* parent);

  /// The scene number a mode plays in: clamp(type, 0, 4) + 1.
  static int SceneFor(int type);

  void OnEnable() override;
  /// A mode button; `type` is the SingleType number.
  void GotoScene(int type);
  void BackBtnCallback();
};

}  // namespace game
