#pragma once
// CDManager: one cooldown timer that survives restarts. Its start is stored as a local time text
// under its own key (`_name`, one of the settings keys); on load the time already passed on the
// wall clock is taken off, and from then on it runs on the game clock (scaled time, so a pause
// holds it).
//
// A start stored in the future (the device clock was set back, or the value edited) counts as
// no time passed: the cooldown runs its full length from now, never longer.
#include <string>

#include "engine/core/component.h"
#include "game/common/saves/settings_keys.h"

namespace game {

class CDManager : public engine::Component {
 public:
  // ---- scene data ----
  float _CD = 60;                          ///< seconds
  const SettingsKey* _name = nullptr;      ///< where the start is stored

  void Start() override { InitCD(); }

  void StartCD();
  bool IsInCD() const { return _isInCD; }
  /// Seconds left; 0 when not running (negative once over until CheckCD stops it).
  float GetLeftTime() const;
  /// Whether it is still running; stops it once its length has passed.
  bool CheckCD();
  /// Reloads the timer from the store.
  void InitCD();
  /// "mm:ss" of `lastTime` seconds (whole minutes, whole seconds of the remainder).
  static std::string TransToDataTime(float lastTime);

 private:
  float _startCD = 0;
  bool _isInCD = false;
};

}  // namespace game
