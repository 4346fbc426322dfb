#pragma once
// The start screen: the title, the play button and a choice of court. Until the menus and the
// match controllers arrive, play opens the practice court of the chosen venue.
#include "engine/core/component.h"

namespace game {

class StartSceneCore : public engine::Component {
 public:
  /// The venue the play button opens (1 to 5).
  int _venue = 1;

  void Start() override;
  void PlayBtnCallback();
  void SetVenue(int venue);
  int Venue() const { return _venue; }
};

}  // namespace game
