#pragma once
// EnergyAssistant: the energy meter, spent one unit per journey-level attempt and refilled one
// unit per `cd` seconds of wall-clock time up to `energyMax`, also while the game is closed.
//
// What is stored is the pair ("Energy_Count", "Energy_CDEnd"): the count, and the local time at
// which the meter will be full again (empty when full). While the meter is below the maximum the
// count follows from the end time (each frame: max - ceil(seconds left / cd)); the stored count
// is its cache. Purchases may lift the count above the maximum; the meter then rests until
// spending brings it below.
//
// An end time further ahead than the missing units can take (max - count) x cd cannot come from
// spending: the device clock was set back since, or ahead when it was written, or the value was
// edited. It is restarted from now for the missing units, so the count is kept and the refill
// runs again at once instead of waiting for that date.
//
// Lives on the persistent object; reached through `share`.
#include <string>

#include "engine/core/component.h"
#include "engine/core/subscriptions.h"

namespace game {

class EnergyAssistant : public engine::Component {
 public:
  static inline EnergyAssistant* share = nullptr;
  engine::Share<EnergyAssistant> _shareSlot{this};

  // ---- scene data ----
  int energyMax = 10;  ///< the count the timer refills to
  int cd = 360;        ///< wall-clock seconds per unit

  void Start() override;
  void Update() override;

  int EnergyCount() const { return _energyCount; }
  /// Sets the count and writes "Energy_Count".
  void SetEnergyCount(int value);
  /// Adds `num` units (negative to spend). The count never goes below 0 (the fall to 0 is
  /// reported as "Use_Up"); below the maximum the end time moves by num x cd.
  void AddEnergy(int num);

  /// Whole seconds from now to the stored end time (negative once past); 0 when none is stored.
  int GetTimeSpanTotalSeconds() const;
  bool IsInCD() const { return GetTimeSpanTotalSeconds() > 0; }
  /// The time left until full, "mm:ss" with at least two digits each: "01:05", "100:00".
  std::string GetTimeStr() const;
  /// "mm:ss" of `seconds` (0 for a negative value).
  static std::string FormatTime(int seconds);
  /// Moves the end time t x cd seconds earlier (t > 0) or later (t < 0), from the stored end
  /// time while it is ahead, else from now.
  void AddCD(int t);
  void ClearCD();

  /// Reads the count again from the store (as at start) and applies the refill at once.
  void Reload();

 private:
  void Refill();

  int _energyCount = 10;
};

}  // namespace game
