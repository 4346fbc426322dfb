#pragma once
// LevelTargetPanel: the level's target in play, under the score: "Stage n", the short target
// phrase and the progress in yellow over the target ("3/10"). Hidden outside journey levels;
// the single-player controller's events show and refresh it.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Text;
}

namespace game {

class LevelProfile;

class LevelTargetPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> levelNameText, levelTargetDesText, levelTargetText;
  engine::Ref<engine::Object> _frame;
  const LevelProfile* _pf = nullptr;

  static LevelTargetPanel* Build(engine::Object* parent);
  void InitWithLevel(const LevelProfile& pf);
  void RefreshTarget(int t);
  void OnEnable() override;
};

}  // namespace game
