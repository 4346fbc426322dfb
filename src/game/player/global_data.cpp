#include "game/player/global_data.h"


#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"
#include "game/player/wallet.h"

namespace game {
namespace {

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

int At(const std::vector<int>& table, int index) {
  if (index < 0 || index >= static_cast<int>(table.size())) return 0;
  return table[static_cast<std::size_t>(index)];
}

// The five venues when data/venues.json cannot be read; the same numbers as the shipped file.
struct VenueRow {
  int classicFee, classicTime, touramentFee, touramentTime;
};
constexpr VenueRow kBuiltInVenues[] = {
    {100, 45, 200, 30}, {300, 60, 600, 30}, {800, 60, 1500, 40},
    {2000, 75, 4000, 45}, {5000, 90, 10000, 45},
};

}  // namespace

void GlobalData::Awake() {
  if (_classicEntryFee.empty() || _classicGameTime.empty() || _touramentEntryFee.empty() ||
      _touramentGameTime.empty())
    LoadVenueTables();
}

void GlobalData::Start() {
  _userInfo.id = "1111";
  _userInfo.name = keys::UserNameOnCard.GetString();
  _userInfo.force = 100;
  _challengeProgress = ChallengeProgress{};
  _started = true;
  // Money the game never leaves below 0 (a hand edit, an older build): 0 from now on.
  for (const SettingsKey* key : {&keys::CoinCount, &keys::CashCount})
    if (const int stored = key->GetInt(); stored < 0) {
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

bool GlobalData::IsBMGOn() { return keys::Music.GetInt() == 1; }

void GlobalData::SaveBMGPrefs(int val) { keys::Music.SetInt(val); }

bool GlobalData::IsAudioOn() { return keys::Audio.GetInt() == 1; }

void GlobalData::SaveAudioPrefs(int val) { keys::Audio.SetInt(val); }

const PlayerInfo* GlobalData::Player() {
  if (!_started) return nullptr;
  _userInfo.name = keys::UserName.GetString();
  return &_userInfo;
}

bool GlobalData::IsRate() const { return keys::IsRate.GetInt() > 0; }

void GlobalData::SetIsRate(bool value) { keys::IsRate.SetInt(value ? 1 : 0); }

int GlobalData::UsingBall() const { return keys::UsingBallId.GetInt(); }

void GlobalData::SetUsingBall(int id) { keys::UsingBallId.SetInt(id); }

ChallengeProgress GlobalData::GetChallengeProgress() {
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

int GlobalData::GetClassicEntryFee(int index) const { return At(_classicEntryFee, index); }
int GlobalData::GetTouramentEntryFee(int index) const { return At(_touramentEntryFee, index); }
int GlobalData::GetClassicGameTime(int index) const { return At(_classicGameTime, index); }
int GlobalData::GetTouramentGameTime(int index) const { return At(_touramentGameTime, index); }

bool GlobalData::LoadVenueTables(const std::string& file) {
  constexpr const char* kFallback = "using the built-in venue tables";
  std::vector<VenueRow> rows;
  bool good = false;
  if (const std::optional<DataTable> table = DataTable::Read(tables::kVenues, file, kFallback)) {
    good = true;
    for (const DataNode& v : (*table)["venues"].Items()) {
      VenueRow row{};
      // The versus screens name the venues; the table's names are for the people editing it.
      (void)v.Text("name");
      if (const std::optional<int> number = v.Int("number"); number && *number != static_cast<int>(rows.size()) + 1)
        v.Refuse(engine::Str("\"number\" ", *number, " stands at place ", rows.size() + 1));
      row.classicFee = v.Int("classicEntryFee").value_or(0);
      row.classicTime = v.Int("classicGameTime").value_or(1);
      row.touramentFee = v.Int("touramentEntryFee").value_or(0);
      row.touramentTime = v.Int("touramentGameTime").value_or(1);
      // The tables are read by venue index: a gap would shift every venue after it.
      if (v.Refused()) good = false;
      rows.push_back(row);
    }
    if (rows.empty()) good = false;
    if (!good && !table->Root().Refused()) table->Note(kFallback);
  }
  if (!good) rows.assign(std::begin(kBuiltInVenues), std::end(kBuiltInVenues));
  auto fill = [&](std::vector<int>& table, int VenueRow::*member) {
    if (!table.empty()) return;
    for (const VenueRow& r : rows) table.push_back(r.*member);
  };
  fill(_classicEntryFee, &VenueRow::classicFee);
  fill(_classicGameTime, &VenueRow::classicTime);
  fill(_touramentEntryFee, &VenueRow::touramentFee);
  fill(_touramentGameTime, &VenueRow::touramentTime);
  return good;
}

}  // namespace game
