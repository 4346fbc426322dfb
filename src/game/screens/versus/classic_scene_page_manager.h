#pragma once
// ClassicScenePageManager: the classic venue selection ("Classic_Select"), five venue cards in a
// PageView that drags and snaps, with buttons to the previous and next venue. Each card
// (ClassicScenePage) shows the venue's pot, players online and the opponent's measured accuracy
// on its front, the fee, pot and match length on its back.
//
// Choosing a venue checks the coins against its fee: too few, and the shop opens on its coin page
// ("金币不足，无法入场" in the log) and nothing is charged; enough (coins equal to the fee are),
// and matchmaking ("Classic_Match") opens for it. A venue outside the table is refused.
#include <string>

#include "engine/core/handle.h"
#include "game/panels/scene_page.h"
#include "game/panels/venue_chooser.h"

namespace engine {
class Object;
}

namespace game {


/// A classic venue card: a ScenePage with the opponent's stated accuracy; its tap on the front
/// goes through the manager's coin check.
class ClassicScenePage : public ScenePage {
 public:
  engine::Ref<engine::ui::Text> _opponentText;
  /// Fills the card of venue page `index` and its opponent line.
  void InitClassicPage(int index, int fee, int prize, int online, const std::string& desc);
};

class ClassicScenePageManager : public VenueChooser {
 public:
  engine::Ref<engine::Object> _shopMenu;

  /// The screen under `canvas` (inactive), its cards made at once.
  static ClassicScenePageManager* Build(engine::Object* canvas);

  /// "Player who scores the most points in 45 seconds wins."
  static std::string GetDesc(int page);
  /// A venue page chosen: the coin check, then matchmaking. Returns true when matchmaking opened.
  bool SelectScene(int page) override;

 protected:
  ScenePage* MakeCard(int page) override;
  void FillCard(ScenePage& card, int page, int online) override;
};

}  // namespace game
