#include "game/screens/versus/cs_panel_manager.h"

#include "engine/core/object.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/screens/versus/cs_match_start.h"
#include "game/screens/versus/cs_math_layer.h"
#include "game/versus/cs_match_core.h"

namespace game {

CSPanelManager* CSPanelManager::Build(engine::Object* canvas, PanelManager* menu, engine::ui::Animator* venues) {
  engine::ui::Animator* anim = style::MakeMainPanel(canvas, "CS_Match");
  engine::Object* page = anim->GetObject();
  // The page's own stack first: it must be enabled (its "Open" parameter known) before the
  // page's OnEnable opens a panel on it.
  auto* stack = page->AddComponent<PanelManager>();
  auto* manager = page->AddComponent<CSPanelManager>();
  manager->_panelManager = stack;
  CSMatchStart* search = CSMatchStart::Build(page);
  CSMathLayer* bracket = CSMathLayer::Build(page);
  manager->_searchPanel = search->GetObject()->GetComponent<engine::ui::Animator>();
  manager->_matchPanel = bracket->GetObject()->GetComponent<engine::ui::Animator>();
  search->_panelManager = manager->_panelManager;
  search->_matchPanel = manager->_matchPanel;
  search->_menuMgr = menu;
  search->_backTo = venues;
  bracket->_menuMgr = menu;
  bracket->_backTo = venues;
  return manager;
}

void CSPanelManager::OnEnable() {
  PanelManager* stack = _panelManager.Get();
  if (!stack) return;
  const CSMatchCore* core = CSMatchCore::share;
  if (!core) {
    stack->OpenPanel(_searchPanel.Get());
  } else if (core->Status() != CSStatus::NONE) {
    stack->OpenPanel(_matchPanel.Get());
  }
}

void CSPanelManager::OnDisable() {
  // The page starts afresh on its next visit: a panel left open would otherwise come back with
  // the page, before this decides which one belongs.
  if (PanelManager* stack = _panelManager.Get()) stack->CloseCurrentImmediate();
}

}  // namespace game
