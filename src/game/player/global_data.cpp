/*
 * Answers questions about the player from the settings store, leaving balances to the Wallet and
 * fees and match lengths to the venue table. The player card and the challenge checkpoint are also
 * held in members, and both are refreshed from the store when asked for. Start fills the card and
 * repairs negative balances, so it has to run before Player returns anything.
 */
#include "game/player/global_data.h"
#include "game/common/text/language.h"


#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/venues/venue_table.h"
#include "game/player/wallet.h"

namespace game {
namespace {

// Maps a mode to the key of its best score, or nullptr for NONE and values outside the
// enumeration. Both record methods test for that, so such a mode reads as 0 and writes nothing.
const SettingsKey* RecordKey(SingleType type) {
  switch (type) {
    case SingleType::CHALLENGE: return &keys::RecordChallenge;
    case SingleType::ARCADE: return &keys::RecordArcade;
    case SingleType::TIME_ATTACK: return &keys::RecordAttack;
    case SingleType::NOT_MISS: return &keys::RecordNotMiss;
    case SingleType::FREE_THROW: return &keys::RecordFreeThrow;
    case SingleType::THREE_POINT: return &keys::RecordThreePoint;
    case SingleType::NONE: break;
  }
  return nullptr;
}

/// `field` of the venue at `index`, or 0 outside the table.
int Of(int index, int VenueRecord::*field) {
  const VenueRecord* venue = VenueTable::Current().AtIndex(index);
  return venue ? venue->*field : 0;
}

}  // namespace

// The result is dropped; the call is made for the loading it sets off.
void GlobalData::Awake() { (void)VenueTable::Current(); }

void GlobalData::Start() {
  _userInfo.id = "1111";
  _userInfo.name = keys::UserNameOnCard.GetString();
  _userInfo.force = 100;
  _challengeProgress = ChallengeProgress{};
  // From here on Player hands out the card.
  _started = true;
  // Money the game never leaves below 0 (a hand edit, an older build): 0 from now on.
  for (const SettingsKey* key : {&keys::CoinCount, &keys::CashCount})
    if (const int stored = key->GetInt(); stored < 0) {
      // Logged before the write, while the old amount is still at hand: a stored -5 is reported as
      // -5, then becomes 0.
      engine::Log::Line(engine::Str("player: ", key->key, " ", stored, " clamped to 0"));
      key->SetInt(0);
    }
}

int GlobalData::GetUserMoney(MoneyType type) const { return Wallet::Balance(type); }

int GlobalData::GetCurrentJourneyLevel() const { return keys::JourneyLevel.GetInt(); }

void GlobalData::SetCurrentJourneyLevel(int lv) { keys::JourneyLevel.SetInt(lv); }

int GlobalData::GetSingleRecord(SingleType type) const {
  const SettingsKey* key = RecordKey(type);
  return key ? key->GetInt() : 0;
}

void GlobalData::SingleRecordFlush(SingleType type, int record) {
  if (const SettingsKey* key = RecordKey(type)) key->SetInt(record);
}

// Only a stored 1 counts as on; any other number reads as off.
bool GlobalData::IsBMGOn() { return keys::Music.GetInt() == 1; }

void GlobalData::SaveBMGPrefs(int val) { keys::Music.SetInt(val); }

bool GlobalData::IsAudioOn() { return keys::Audio.GetInt() == 1; }

void GlobalData::SaveAudioPrefs(int val) { keys::Audio.SetInt(val); }

std::string GlobalData::SavedLanguage() const { return keys::Language.GetString(); }

void GlobalData::ChangeLanguage(const std::string& tag) {
  const std::vector<std::string> offered = language::Offered();
  // Leaves before both the save and the switch, so an unknown tag is never stored.
  if (std::find(offered.begin(), offered.end(), tag) == offered.end()) return;
  {
    // The inner block ends the transaction before the language is put to use.
    SavesTransaction tx;
    keys::Language.SetString(tag);
  }
  language::Use(tag);
}

const PlayerInfo* GlobalData::Player() {
  if (!_started) return nullptr;
  // Replaces the name on every call, including the one Start took from UserNameOnCard. The pointer
  // returned is to the member itself, so a later call changes the name seen through it.
  _userInfo.name = keys::UserName.GetString();
  return &_userInfo;
}

bool GlobalData::IsRate() const { return keys::IsRate.GetInt() > 0; }

void GlobalData::SetIsRate(bool value) { keys::IsRate.SetInt(value ? 1 : 0); }

int GlobalData::UsingBall() const { return keys::UsingBallId.GetInt(); }

void GlobalData::SetUsingBall(int id) { keys::UsingBallId.SetInt(id); }

ChallengeProgress GlobalData::GetChallengeProgress() {
  // The level key alone decides whether a checkpoint exists, which holds because
  // SaveChallengeProgress writes level and score together.
  if (keys::ChallengeLevel.Has()) {
    _challengeProgress.level = keys::ChallengeLevel.GetInt();
    _challengeProgress.score = keys::ChallengeScore.GetInt();
  } else {
    SaveChallengeProgress(_challengeProgress);
  }
  return _challengeProgress;
}

void GlobalData::SaveChallengeProgress(ChallengeProgress data) {
  _challengeProgress = data;
  SavesTransaction tx;
  keys::ChallengeLevel.SetInt(data.level);
  keys::ChallengeScore.SetInt(data.score);
}

int GlobalData::GetClassicEntryFee(int index) const { return Of(index, &VenueRecord::classicEntryFee); }
int GlobalData::GetTouramentEntryFee(int index) const { return Of(index, &VenueRecord::touramentEntryFee); }
int GlobalData::GetClassicGameTime(int index) const { return Of(index, &VenueRecord::classicGameTime); }
int GlobalData::GetTouramentGameTime(int index) const { return Of(index, &VenueRecord::touramentGameTime); }

}  // namespace game
