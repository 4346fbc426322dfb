#pragma once
// SingleGameOverUIManager: the result screen of a single-player game: the mode, the figures of
// the game, the coins it paid ("1,200"), a "NEW RECORD" tag when the score beat the record the
// game started against (strictly: equalling it is no new record, and 0 never is), play again
// and home.
//
// The per-mode result screens (ArcadeUIManager ... ThreePointUIManager) sit on the same panel,
// one per mode, each acting only for its own mode's running controller: they write the seven
// figures of their mode and the record the controller's GameOver stored.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/animator.h"
#include "game/screens/single/single_pause_ui_manager.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PanelManager;
class ArcadeController;
class TimeAttackController;
class NotMissController;
class FreeThrowController;
class ThreePointController;

class SingleGameOverUIManager : public engine::Component {
 public:
  static constexpr float kEntrySeconds = 0.3f;  ///< the panel's entry animation

  // ---- scene data ----
  InfoTexts _infoTexts;
  engine::Ref<engine::Object> _highScoreTag;
  engine::Ref<engine::ui::Text> _rewardText;
  engine::Ref<engine::ui::Text> _titleText;
  SingleModelController* _controller = nullptr;
  bool _isHighScore = false;

  /// The main panel "GameOver" under `parent` (inactive), with the five per-mode members.
  static SingleGameOverUIManager* Build(engine::Object* parent);

  void OnEnable() override;
  void OnDisable() override;
  /// The entry animation ended: the tag shows for a new record.
  void MoveEnd();
  void Home();
  void Replay();

 private:
  engine::Routine Entry();
};

/// A per-mode result screen: acts only while its mode's controller is the running one.
class ModeResultUIManager : public engine::Component {
 public:
  SingleModelController* _controller = nullptr;
  engine::Ref<PanelManager> _buttonManager;
  engine::Ref<engine::ui::Animator> _menu;
  engine::Ref<engine::ui::Text> _scoreText, _highScoreText, _shotsText, _goalsText, _clearGoalsText, _successText,
      _maxCombsText;

  void OnEnable() override;
  void OnDisable() override;
  void Home();
  void Restart();

 protected:
  virtual bool Accepts(const SingleModelController& c) const = 0;
};

template <class Controller>
class ModeResultFor : public ModeResultUIManager {
 protected:
  bool Accepts(const SingleModelController& c) const override { return dynamic_cast<const Controller*>(&c); }
};

class ArcadeUIManager : public ModeResultFor<ArcadeController> {};
class TimeAttackUIManager : public ModeResultFor<TimeAttackController> {};
class NotMissUIManager : public ModeResultFor<NotMissController> {};
class FreeThrowUIManager : public ModeResultFor<FreeThrowController> {};
class ThreePointUIManager : public ModeResultFor<ThreePointController> {};

}  // namespace game
