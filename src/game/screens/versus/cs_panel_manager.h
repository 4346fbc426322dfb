#pragma once
// CSPanelManager: the tournament page ("CS_Match"), with its own panel stack over two panels:
// the search ("Search", CSMatchStart) and the bracket ("Bracket", CSMathLayer). Each time the
// page shows, it opens the search when no tournament runs, and the bracket once the draw is
// made, so returning from a tie always lands on the bracket.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/animator.h"

namespace engine {
class Object;
}

namespace game {

class PanelManager;

class CSPanelManager : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<PanelManager> _panelManager;
  engine::Ref<engine::ui::Animator> _searchPanel;
  engine::Ref<engine::ui::Animator> _matchPanel;

  /// The page under `canvas` (inactive) with its search and bracket; `menu` is the menu
  /// scene's stack, `venues` the venue selection the page goes back to.
  static CSPanelManager* Build(engine::Object* canvas, PanelManager* menu, engine::ui::Animator* venues);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
