#pragma once
// CSMathLayer: the tournament bracket ("CS_Match/Bracket"): the final on top, the two
// semi-finals under it, the four quarter-finals at the bottom, each tie a CSMathPanel. Ties of a
// stage not yet formed read "???".
//
// Each time it shows, the bracket says where the player stands in a message dialog:
//   a tie to play      the return button hides; 3 s later the other ties of the stage are
//                      decided and the venue's match scene loads for the player's tie
//   knocked out        the return button shows
//   champion / runner-up   the prize (4 x fee) or the fee back is paid, once per tournament;
//                      a later visit shows the same message and pays nothing
// The return button ends the tournament and goes back to the venue selection.
#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/ui/animator.h"
#include "game/screens/dialogs/text_dialog_panel.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PanelManager;
struct CSMatchGroup;

/// One tie of the bracket; element 0 is the tie's player1, element 1 its player2.
class CSMathPanel : public engine::Component {
 public:
  static constexpr const char* kUnknown = "???";

  // ---- scene data ----
  std::array<engine::Ref<engine::ui::Text>, 2> _names;
  std::array<engine::Ref<engine::ui::Image>, 2> _heads;
  std::array<engine::Ref<engine::ui::Image>, 2> _medals;
  engine::Color _grayColor = engine::Color::Hex(0x5d6473);

  /// Shows the two entrants; a decided tie greys the loser's head and shows the winner's medal.
  void SetMatchPlayer(const CSMatchGroup& g, const std::string& title);
  /// Back to "???", white heads, no medals.
  void OnDisable() override;
  void Clear();
};

class CSMathLayer : public engine::Component {
 public:
  static constexpr float kStartDelay = 3;

  // ---- scene data ----
  std::array<engine::Ref<CSMathPanel>, 4> _panels1;
  std::array<engine::Ref<CSMathPanel>, 2> _panels2;
  engine::Ref<CSMathPanel> _panels3;
  engine::Ref<engine::Object> _returnButton;
  engine::Ref<engine::ui::Text> _stageText;
  /// The menu scene's stack and the venue selection the return button goes back to.
  engine::Ref<PanelManager> _menuMgr;
  engine::Ref<engine::ui::Animator> _backTo;

  /// The panel under `page` (inactive).
  static CSMathLayer* Build(engine::Object* page);

  void OnEnable() override;
  void OnDisable() override;
  /// The return button: the tournament ends; the venue selection again.
  void ReturnBtonCallback();
  void SetIndex(int index) { (void)index; }
  /// The message dialog of this visit (nullptr once closed).
  TextDialogPanel* Dialog() const { return _dialog.Get(); }

 private:
  engine::Routine StartTie();
  engine::Ref<TextDialogPanel> _dialog;
};

}  // namespace game
