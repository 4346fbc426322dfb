#pragma once
// CSMatchStart: the tournament's search ("CS_Match/Search"). Each time it shows it starts a
// tournament (CSMatchCore::Open; the bracket draws its eight at its first frame) and
// plays the search; 3 s later, once the draw is made, the entry fee is taken and the bracket
// opens. BACK before that ends the tournament and takes nothing.
//
// The fee is checked again as it is taken (the coins may have changed since the venue was
// chosen): too few, and the tournament ends, the venue selection comes back and the shop opens
// on its coin page.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/animator.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Text;
}

namespace game {

class CircularRolling;
class PanelManager;

class CSMatchStart : public engine::Component {
 public:
  static constexpr float kSearchSeconds = 3;

  // ---- scene data ----
  /// The tournament page's own stack and the bracket on it.
  engine::Ref<PanelManager> _panelManager;
  engine::Ref<engine::ui::Animator> _matchPanel;
  /// The menu scene's stack and the venue selection BACK returns to.
  engine::Ref<PanelManager> _menuMgr;
  engine::Ref<engine::ui::Animator> _backTo;
  engine::Ref<CircularRolling> _rolling;
  engine::Ref<engine::ui::Text> _venueText, _feeText;
  engine::Ref<engine::Object> _returnButton;

  /// The panel under `page` (inactive).
  static CSMatchStart* Build(engine::Object* page);

  void OnEnable() override;
  void OnDisable() override;
  /// The back button: the tournament ends, nothing taken, the venue selection again.
  void Return();
  /// The fee of this search was taken.
  bool FeeCharged() const { return _feeCharged; }

 private:
  engine::Routine Search();
  bool _feeCharged = false;
};

}  // namespace game
