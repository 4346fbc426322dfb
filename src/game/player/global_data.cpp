#include "game/player/global_data.h"


#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "game/common/data_table.h"
#include "game/common/settings_keys.h"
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

int GlobalData::GetCurrentClassicGameTime() const {
  return GetClassicGameTime((currentVenue ? currentVenue() : 1) - 1);
}

int GlobalData::GetCurrentTouramentGameTime() const {
  return GetTouramentGameTime((currentVenue ? currentVenue() : 1) - 1);
}

bool GlobalData::LoadVenueTables(const std::string& file) {
  constexpr const char* kFallback = "using the built-in venue tables";
  std::vector<VenueRow> rows;
  std::string problem;
  const std::optional<nlohmann::json> venues = DataTable::ReadList("venues", "venues.json", "venues", file, kFallback);
  if (!venues) {
    problem = "unreadable";
  } else {
    int n = 0;
    for (const nlohmann::json& v : *venues) {
      ++n;
      auto field = [&](const char* name, int minimum, int& out) {
        if (!v.is_object() || !v.contains(name) || !v[name].is_number_integer() ||
            v[name].get<long long>() < minimum || v[name].get<long long>() > 1000000000) {
          if (problem.empty())
            problem = engine::Str("venue ", n, ": \"", name, "\" must be a whole number of at least ", minimum);
          return;
        }
        out = v[name].get<int>();
      };
      VenueRow row{};
      field("classicEntryFee", 0, row.classicFee);
      field("classicGameTime", 1, row.classicTime);
      field("touramentEntryFee", 0, row.touramentFee);
      field("touramentGameTime", 1, row.touramentTime);
      rows.push_back(row);
    }
    if (!problem.empty()) {
      const std::filesystem::path path = file.empty() ? engine::Paths::ContentDir() / "venues.json" : std::filesystem::path(file);
      engine::Log::Line(engine::Str("venues: ", path.string(), ": ", problem, "; ", kFallback));
    }
  }
  if (!problem.empty()) rows.assign(std::begin(kBuiltInVenues), std::end(kBuiltInVenues));
  auto fill = [&](std::vector<int>& table, int VenueRow::*member) {
    if (!table.empty()) return;
    for (const VenueRow& r : rows) table.push_back(r.*member);
  };
  fill(_classicEntryFee, &VenueRow::classicFee);
  fill(_classicGameTime, &VenueRow::classicTime);
  fill(_touramentEntryFee, &VenueRow::touramentFee);
  fill(_touramentGameTime, &VenueRow::touramentTime);
  return problem.empty();
}

}  // namespace game
