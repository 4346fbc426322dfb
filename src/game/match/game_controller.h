#pragma once
// GameController: the base of every match controller. It keeps what every kind of match needs
// (how the game ends, the time-out and pause flags, the hoop-bonus condition,
// the relives paid with a video) and publishes the running controller class-wide, so shooters,
// screens and the host bridge reach it without a reference of their own.
//
// A concrete controller stores itself in `share` when it is created (the last one created wins)
// and raises EventGameStart with true when shooting becomes allowed, false when it must stop.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/common/play_types.h"

namespace engine {
class Object;
}

namespace game {

class GameController : public engine::Component {
 public:
  /// The controller of the running game, or nullptr.
  static inline GameController* share = nullptr;
  engine::Share<GameController> _shareSlot{this};
  /// true: shooting is allowed; false: it must stop. Raising without subscribers is harmless.
  static inline engine::Event<bool> EventGameStart;

  /// Takes `share`: a controller made inactive (one of the single-player modes waiting to be
  /// chosen) takes it only once it is first activated.
  void Awake() override { share = this; }
  /// Records the time scale that Resume restores.
  void Start() override;

  bool IsPause() const { return _isPause; }
  bool IsTimeOut() const { return _isTimeOut; }
  /// At most one relive per game may be paid with a video.
  bool IsVideoReliveMax() const { return _videoReliveTimes > 0; }

  /// Draws when the next hoop bonus may appear: 3, 4 or 5 (the unit is the subclass's).
  virtual void ResetHoopBonusCondition();
  /// Called when the hoop's bonus is hidden.
  virtual void HoopHide() {}
  /// Starts or restarts a game.
  virtual void StartGame() {}
  /// Gives `extra` balls or seconds after the game ran out; `isVideo`: a watched video paid.
  virtual void Relive(int extra, bool isVideo) {
    (void)extra;
    (void)isVideo;
  }
  /// Ends the game for good.
  virtual void GameOver() {}

  /// Pauses: the flag, and time scale 0.
  void Pause();
  /// Resumes at the time scale recorded when the controller started.
  void Resume();
  /// Pauses shooting but leaves the clock running (versus matches).
  void OnlinePause() { _isPause = true; }
  void OnlineResume() { _isPause = false; }

  // ---- state, in declaration order; subclasses and screens read it ----
  GameModel _gameModel = GameModel::NONE;
  int _hoopBonusCond = 0;
  engine::Ref<engine::Object> _bonusActiveTip;
  engine::Ref<engine::Object> _bonusGetTip;
  float _timeScale = 1;
  bool _isTimeOut = false;
  bool _isPause = false;
  int _videoReliveTimes = 0;
};

}  // namespace game
