#pragma once
// SinglePauseUIManager: the pause screen of a single-player game, a sub-panel of the game
// screen: the game's figures so far (score, record, shots, goals, clean goals, success rate,
// max combos), continue, replay and home. Opening it pauses the game (time scale 0).
//
// Also here: the figures both the pause and the result screens show (StatLines), with the
// success rate as goals x 100 / shots truncated, 0 % with no shots.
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
class SingleModelController;

/// goals x 100 / shots in floating point, truncated; 0 with no shots.
int SuccessRate(int goals, int shots);
/// "77%".
std::string SuccessText(int goals, int shots);

/// The eight figures, in the screens' order: score, record, shots, goals, clean goals, success
/// rate, score again, max combos.
using InfoTexts = std::array<engine::Ref<engine::ui::Text>, 8>;
/// Fills them from the running game, `record` as given.
void FillInfoTexts(const InfoTexts& texts, SingleModelController& c, int record);
/// The rows of figures under `parent` (a frame), from `top` down; the labels go into `texts`.
void MakeInfoRows(engine::Object* parent, float top, InfoTexts& texts);

class SinglePauseUIManager : public engine::Component {
 public:
  // ---- scene data ----
  InfoTexts _infoTexts;
  engine::Ref<PanelManager> _panelManager;
  engine::Ref<engine::ui::Animator> _anim;
  SingleModelController* _controller = nullptr;  ///< for the time the screen is up

  /// The sub-panel "Pause" under `parent` (inactive).
  static SinglePauseUIManager* Build(engine::Object* parent);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { _controller = nullptr; }

  void Continue();
  void Home();
  void Replay();
};

}  // namespace game
