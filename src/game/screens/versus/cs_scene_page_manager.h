#pragma once
// CSScenePageManager: the tournament's venue selection ("CS_Select"), five venue cards in a
// PageView with buttons to the previous and next venue. Each card shows the champion's prize
// (four times the fee), the entry fee and the players online; its back the prize again.
//
// Choosing a venue checks the coins against its tournament fee: too few, and the shop opens on
// its coin page and nothing starts; enough (coins equal to the fee are), and the venue becomes
// GameManager::sceneID and the tournament page ("CS_Match") opens, where the search and the
// draw follow. Nothing is charged here: the fee is taken when the draw is made.
#include "game/panels/venue_chooser.h"

namespace engine {
class Object;
}

namespace game {

class CSScenePageManager : public VenueChooser {
 public:
  /// The screen under `canvas` (inactive), its cards made at once.
  static CSScenePageManager* Build(engine::Object* canvas);

  /// A venue page chosen: the coin check, then the tournament page. True when that page opened.
  bool SelectScene(int page) override;

 protected:
  ScenePage* MakeCard(int page) override;
  void FillCard(ScenePage& card, int page, int online) override;
};

}  // namespace game
