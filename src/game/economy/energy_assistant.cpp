/*
 * Keeps the energy count and the wall-clock moment of the full meter in step. Update runs Refill,
 * which below the maximum derives the count from the stored end time; AddEnergy works the other
 * way, changing the count first and then moving the end time by the same units.
 */
#include "game/economy/energy_assistant.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"

#include "game/bridge/game_sdk_manager.h"
#include "game/common/clock/wall_clock.h"
#include "game/common/saturate.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/saves/settings_text.h"
#include "game/economy/pack_catalogue.h"

namespace game {
namespace {
std::optional<SettingsText::TimePoint> StoredEnd() { return SettingsText::ParseStoredTime(keys::EnergyCDEnd.GetString()); }
void StoreEnd(std::optional<SettingsText::TimePoint> t) {
  keys::EnergyCDEnd.SetString(t ? SettingsText::FormatTime(*t) : std::string());
}
}  // namespace

void EnergyAssistant::Start() { Reload(); }

void EnergyAssistant::Reload() {
  _energyCount = keys::EnergyCount.Has() ? keys::EnergyCount.GetInt() : energyMax;
  // Bought packs may lift the count above the maximum, by ten of the largest at the most; a
  // count outside that was not left by the game.
  const int most = SaturateToInt(static_cast<long long>(energyMax) + 10LL * PackCatalogue::LargestEnergyPack());
  // With energyMax 10 and a largest pack of 12 the ceiling is 10 + 10 x 12 = 130: a stored 500
  // becomes 130, a negative count 0.
  const int kept = std::clamp(_energyCount, 0, std::max(0, most));
  if (kept != _energyCount) {
    engine::Log::Line(engine::Str("energy: ", keys::EnergyCount.key, " ", _energyCount, " clamped to ", kept));
    SetEnergyCount(kept);
  }
  Refill();
}

void EnergyAssistant::Update() { Refill(); }

void EnergyAssistant::Refill() {
  const int missing = energyMax - _energyCount;
  // Testing cd here also keeps the division and remainder below from dividing by zero.
  if (missing <= 0 || cd <= 0) {
    if (!keys::EnergyCDEnd.GetString().empty()) ClearCD();
    return;
  }
  // Without a stored end time this is 0, so a count below the maximum is filled at once.
  int t = GetTimeSpanTotalSeconds();
  if (t > missing * cd) {
    StoreEnd(WallClock::Now() + std::chrono::seconds(static_cast<long long>(missing) * cd));
    t = missing * cd;
  }
  // Rounds the units still to come upwards: with energyMax 10, cd 360 and t 800, 800 / 360 is 2
  // with a remainder, so the count is 10 - 2 - 1 = 7.
  const int count = t <= 0 ? energyMax : energyMax - t / cd - (t % cd != 0 ? 1 : 0);
  _energyCount = count;
  keys::EnergyCount.SetInt(count);
  if (count >= energyMax) ClearCD();
}

void EnergyAssistant::SetEnergyCount(int value) {
  _energyCount = value;
  keys::EnergyCount.SetInt(value);
}

void EnergyAssistant::AddEnergy(int num) {
  // The count and the refill's end time change together.
  SavesTransaction tx;
  SetEnergyCount(SaturatingAdd(_energyCount, num));
  if (_energyCount <= 0) {
    SetEnergyCount(0);
    if (GameSDKManager::share) GameSDKManager::share->UmengOnEventValue("Energy", "Use_Up", "1", 1);
  }
  // Spending from above the maximum moves the end too far at first: 12 of 10 less 3 leaves 9 with
  // an end 3 x cd ahead, which the next Refill cuts to the 1 x cd that is missing.
  if (_energyCount < energyMax)
    AddCD(num);
  else
    ClearCD();
}

int EnergyAssistant::GetTimeSpanTotalSeconds() const {
  const std::optional<SettingsText::TimePoint> end = StoredEnd();
  if (!end) return 0;
  return SaturateToInt((*end - WallClock::Now()).count());
}

std::string EnergyAssistant::FormatTime(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

std::string EnergyAssistant::GetTimeStr() const { return FormatTime(GetTimeSpanTotalSeconds()); }

void EnergyAssistant::AddCD(int t) {
  SettingsText::TimePoint base = WallClock::Now();
  // An end already past is no base: adding to it would hand back part of the new waiting time.
  if (const std::optional<SettingsText::TimePoint> end = StoredEnd(); end && GetTimeSpanTotalSeconds() > 0)
    base = *end;
  StoreEnd(base - std::chrono::seconds(static_cast<long long>(t) * cd));
}

void EnergyAssistant::ClearCD() { StoreEnd(std::nullopt); }

}  // namespace game
