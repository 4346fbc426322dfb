#pragma once
// PausePanel (versus): the pause over a running match. Showing it stops the player's shooting
// only: the match clock and the computer shooter go on (OnlinePause). RESUME goes back to shooting; HOME leaves the match (the fee stays spent); in a
// tournament QUIT TOURNAMENT also drops the bracket (CSMatchCore::End) before
// leaving.
//
// The screen that makes it may hand the two buttons to its own handlers (onResume, onHome),
// which then also close the panel.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}

namespace game {

class PausePanel : public engine::Component {
 public:
  std::function<void()> onResume, onHome;
  /// The tournament's way out, shown only while a tournament is played.
  engine::Ref<engine::Object> _quitChampionShips;
  engine::Ref<engine::Object> _frame;

  /// A sub-panel "Pause" under `parent` (inactive).
  static PausePanel* Build(engine::Object* parent);

  void OnEnable() override;
  void Resume();
  void Quit();
  void QuitChampionShips();
};

}  // namespace game
