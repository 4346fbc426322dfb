/*
 * Carries out the reads and writes of a key entry against the default settings store and lists
 * entries in one span; no value is cached here, so the store alone holds the current state.
 */
#include "game/common/saves/settings_keys.h"

#include <array>
#include <set>
#include <string>

#include "engine/core/log.h"

#include "engine/store/settings_store.h"

namespace game {
namespace {
engine::SettingsStore& Store() { return engine::SettingsStore::Default(); }
}  // namespace

int SettingsKey::GetInt() const {
  // Only an absent key is written, so a stored choice is left alone: Music with no key stores 1
  // and reads 1, while a stored 0 stays 0.
  if (writtenOnFirstRead && !Store().HasKey(key)) Store().SetInt(key, intDefault);
  return Store().GetInt(key, intDefault);
}

void SettingsKey::SetInt(int value) const { Store().SetInt(key, value); }

std::string SettingsKey::GetString() const { return Store().GetString(key, std::string(textDefault)); }

void SettingsKey::SetString(std::string_view value) const { Store().SetString(key, value); }

bool SettingsKey::Has() const { return Store().HasKey(key); }

int SettingsKey::GetOnceMarker(int paid) const {
  if (!Store().HoldsUnreadableInt(key)) return GetInt();
  // Remembers the keys already reported for the life of the process, so repeated reads of one bad
  // marker log one line.
  static std::set<std::string, std::less<>> said;
  if (said.emplace(key).second)
    engine::Log::Line(engine::Str("settings: \"", key, "\" holds \"", Store().GetString(key).substr(0, 40),
                                  "\", not a number: taken as ", paid, ", already paid"));
  return paid;
}

namespace keys {
std::span<const SettingsKey> All() {
  // UserName and UserNameOnCard share "User_Name", so a walk over the span meets that key twice.
  static constexpr std::array kAll{
      CoinCount,      CashCount,       JourneyLevel,   RecordChallenge, RecordArcade, RecordAttack,
      RecordNotMiss,  RecordFreeThrow, RecordThreePoint, Music,         Audio,        UserName,
      UserNameOnCard, IsRate,          UsingBallId,    ChallengeLevel,  ChallengeScore, NewGuide,
      EnergyCount,    EnergyCDEnd,     CoinVideoTimes, CashVideoTimes,  FreeCoinCDStart, CashVideoCDStart, VideoTomorrow, Mission,
      MissionGetBonus, Level,          Ball,           NetServer,       NetSecret,    NetPlayerId,
      NetFriendCode,  NetQueue,        NetBoard,       NetJourneyBoard,
  };
  return kAll;
}
}  // namespace keys

}  // namespace game
