#pragma once
// Every key the game keeps in the settings store, in one table: the key (or, for a family of keys,
// the prefix a number or a name is appended to), how its value is encoded, what a read gives when
// the key is absent, and the folder whose code owns it. Code reads and writes keys only through
// these entries, so a key's spelling and default live in exactly one place.
//
// No key is ever deleted; a value changed by one screen is seen by the next read anywhere.
#include <span>
#include <string>
#include <string_view>

#include "engine/store/settings_store.h"

namespace game {

/// One player action's change to the saves: every key written while it lives is committed
/// together, with one fsync, when the outermost one ends (engine::SettingsStore::Transaction on
/// the default store). A crash leaves the keys all as before or all as after.
class SavesTransaction {
 public:
  SavesTransaction() : tx_(engine::SettingsStore::Default()) {}

 private:
  engine::SettingsStore::Transaction tx_;
};

/// How a key's value is stored.
enum class KeyEncoding {
  Int,       ///< an int
  Text,      ///< a free string
  FlagText,  ///< a bool as "True"/"False" (SettingsText); absent reads as false
  TimeText,  ///< a local date and time (SettingsText); empty means none
};

struct SettingsKey {
  std::string_view key;      ///< the key, or a family's prefix
  KeyEncoding encoding;
  int intDefault = 0;        ///< what an absent Int key reads as
  std::string_view textDefault = {};  ///< what an absent Text key reads as
  std::string_view owner = {};        ///< the game folder whose code writes it
  bool family = false;       ///< key + decimal id (or + name), e.g. "Mission_" + 3
  bool writtenOnFirstRead = false;    ///< an absent key is stored with its default when first read

  /// The key of member `id` of a family: "Mission_" + "3" (decimal, no leading zeros).
  std::string Of(int id) const { return std::string(key) + std::to_string(id); }
  std::string Of(std::string_view name) const { return std::string(key) + std::string(name); }

  // ---- through SettingsStore::Default() ----
  int GetInt() const;
  void SetInt(int value) const;
  std::string GetString() const;
  void SetString(std::string_view value) const;
  bool Has() const;
  /// The int of a once-only marker (the tutorial's "pending"): `paid` instead, with one log line,
  /// when the key holds a text that is no number, so that an unreadable marker never pays twice.
  int GetOnceMarker(int paid) const;
};

namespace keys {
// clang-format off
//                                        key                  encoding               int  text          owner      family
inline constexpr SettingsKey CoinCount      {"Coin_Count",        KeyEncoding::Int,      0,   {},           "player"};
inline constexpr SettingsKey CashCount      {"Cash_Count",        KeyEncoding::Int,      0,   {},           "player"};
inline constexpr SettingsKey JourneyLevel   {"Journey_level",     KeyEncoding::Int,      1,   {},           "player"};
inline constexpr SettingsKey RecordChallenge{"SR_Challenge",      KeyEncoding::Int,      0,   {},           "player"};
inline constexpr SettingsKey RecordArcade   {"SR_Arcade",         KeyEncoding::Int,      0,   {},           "player"};
inline constexpr SettingsKey RecordAttack   {"SR_Attack",         KeyEncoding::Int,      0,   {},           "player"};
inline constexpr SettingsKey RecordNotMiss  {"SR_NotMiss",        KeyEncoding::Int,      0,   {},           "player"};
inline constexpr SettingsKey RecordFreeThrow{"SR_FreeThrow",      KeyEncoding::Int,      0,   {},           "player"};
inline constexpr SettingsKey RecordThreePoint{"SR_ThreePoint",    KeyEncoding::Int,      0,   {},           "player"};
inline constexpr SettingsKey Music          {"Music",             KeyEncoding::Int,      1,   {},           "player", false, true};
inline constexpr SettingsKey Audio          {"Audio",             KeyEncoding::Int,      1,   {},           "player", false, true};
/// The language the player chose in the settings ("de", "zh-Hans"); empty: the system's.
inline constexpr SettingsKey Language       {"Language",          KeyEncoding::Text,     0,   "",           "player"};
/// The player's name as `GlobalData::Player` reloads it.
inline constexpr SettingsKey UserName       {"User_Name",         KeyEncoding::Text,     0,   "New Player", "bridge"};
/// The same key as the card built when the player data starts reads it: a different default
/// on purpose (the versus screens show "???" until a name arrives).
inline constexpr SettingsKey UserNameOnCard {"User_Name",         KeyEncoding::Text,     0,   "???",        "bridge"};
inline constexpr SettingsKey IsRate         {"isRate",            KeyEncoding::Int,      0,   {},           "player"};
inline constexpr SettingsKey UsingBallId    {"Using_Ball_ID",     KeyEncoding::Int,      1,   {},           "player"};
inline constexpr SettingsKey ChallengeLevel {"CD_Level",          KeyEncoding::Int,      0,   {},           "player"};
inline constexpr SettingsKey ChallengeScore {"CD_Score",          KeyEncoding::Int,      0,   {},           "player"};
inline constexpr SettingsKey NewGuide       {"New_Guide",         KeyEncoding::Int,      1,   {},           "modes"};
/// Energy units owned; absent reads as the energy maximum (10).
inline constexpr SettingsKey EnergyCount    {"Energy_Count",      KeyEncoding::Int,      10,  {},           "economy"};
inline constexpr SettingsKey EnergyCDEnd    {"Energy_CDEnd",      KeyEncoding::TimeText, 0,   {},           "economy"};
inline constexpr SettingsKey CoinVideoTimes {"CoinVideoTimes",    KeyEncoding::Int,      0,   {},           "economy"};
inline constexpr SettingsKey CashVideoTimes {"CashVideoTimes",    KeyEncoding::Int,      0,   {},           "economy"};
/// When the reward center's cooldowns started (time text): after a free-coin and a cash video.
inline constexpr SettingsKey FreeCoinCDStart{"FreeCoin_CDStart",  KeyEncoding::TimeText, 0,   {},           "economy"};
inline constexpr SettingsKey CashVideoCDStart{"CashVideo_CDStart", KeyEncoding::TimeText, 0,   {},           "economy"};
inline constexpr SettingsKey VideoTomorrow  {"Video_Tomorrow",    KeyEncoding::TimeText, 0,   {},           "economy"};
inline constexpr SettingsKey Mission        {"Mission_",          KeyEncoding::FlagText, 0,   {},           "progress", true};
inline constexpr SettingsKey MissionGetBonus{"Mission_GetBonus_", KeyEncoding::FlagText, 0,   {},           "progress", true};
inline constexpr SettingsKey Level          {"Level_",            KeyEncoding::FlagText, 0,   {},           "progress", true};
/// "Ball_" + the ball's name: bought (balls priced 0 are marked at start).
inline constexpr SettingsKey Ball           {"Ball_",             KeyEncoding::FlagText, 0,   {},           "player", true};
// The online identity and the games waiting to be sent: every key starts "Net_", which keeps them
// out of recordings and the state hash (a replay sent to the server never carries the secret).
inline constexpr SettingsKey NetServer      {"Net_Server",        KeyEncoding::Text,     0,   {},           "bridge"};
inline constexpr SettingsKey NetSecret      {"Net_Secret",        KeyEncoding::Text,     0,   {},           "bridge"};
inline constexpr SettingsKey NetPlayerId    {"Net_Player",        KeyEncoding::Int,      0,   {},           "bridge"};
inline constexpr SettingsKey NetFriendCode  {"Net_FriendCode",    KeyEncoding::Text,     0,   {},           "bridge"};
inline constexpr SettingsKey NetQueue       {"Net_Queue",         KeyEncoding::Text,     0,   "[]",         "bridge"};
inline constexpr SettingsKey NetBoard       {"Net_Board",         KeyEncoding::Text,     0,   "ARCADE",     "bridge"};
inline constexpr SettingsKey NetJourneyBoard{"Net_JourneyBoard",  KeyEncoding::Text,     0,   "LEVEL-1",    "bridge"};
inline constexpr std::string_view kNetPrefix = "Net_";
// clang-format on

/// The whole table, in the order above.
std::span<const SettingsKey> All();
}  // namespace keys

}  // namespace game
