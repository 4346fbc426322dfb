#pragma once
// LeaderboardPanel: the menus' leaderboard ("Leaderboard", a sub-panel of the menu scene's
// stack), opened by the main menu's and the journey map's LEADERBOARD beside the host's own
// board. It shows what this device knows whatever the host: the player's record in each
// single-player mode and the journey's stages passed, read afresh each time it is shown. Under
// them a line says where friends come from (Facebook, through the FACEBOOK dialog; on a host
// without it, that none can be listed here), and GOOGLE and FACEBOOK open their dialogs.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/animator.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Text;
}

namespace game {

class PanelManager;

class LeaderboardPanel : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<PanelManager> _panelManager;
  engine::Ref<engine::Object> _googleDialog;
  engine::Ref<engine::Object> _facebookDialog;
  /// The six modes' records (CHALLENGE to THREE_POINT) and the journey's stages passed.
  std::array<engine::Ref<engine::ui::Text>, 6> _records;
  engine::Ref<engine::ui::Text> _journeyText;
  engine::Ref<engine::ui::Text> _friendsText;

  /// The sub-panel under `parent` (a canvas), inactive.
  static LeaderboardPanel* Build(engine::Object* parent);

  /// Where friends come from, on a host with Facebook or without.
  static std::string FriendsText(bool facebook);

  void OnEnable() override;
  void GoogleBtnCallback();
  void FacebookBtnCallback();
  void CloseBtnCallback();
};

}  // namespace game
