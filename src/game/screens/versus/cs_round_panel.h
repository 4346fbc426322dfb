#pragma once
// CSRoundPanel: the set announcement of a tournament tie ("VersusPlay/Round"), opened by the
// controller before every set: "Round " and the set number for 2 s, then the set's countdown.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Text;
}

namespace game {

class ChampionshipsController;

class CSRoundPanel : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2;

  // ---- scene data ----
  engine::Ref<ChampionshipsController> _controller;
  engine::Ref<engine::ui::Text> _roundText;

  /// The panel under `parent` (inactive).
  static CSRoundPanel* Build(engine::Object* parent);

  void OnEnable() override;

 private:
  engine::Routine Announce();
};

}  // namespace game
