#pragma once
// GlobalData: the access point for the player-wide values kept in the settings store: the two
// currencies, the best score of each single-player mode, the journey level reached, the music
// and sound switches, the player's name, the rating flag, the ball in use and the challenge
// checkpoint. It also answers the venues' fees (coins) and match lengths (seconds) from the one
// venue record (common/venues/venue_table.h), and lends its object to the tournament bracket.
//
// It keeps no copy of stored values: every read goes to SettingsStore::Default() and every change
// is written at once, so a value changed by one screen is seen by the next read anywhere.
//
// Lives on the persistent object; reached through `share`, set in Awake and cleared on destroy.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/common/money_type.h"
#include "game/common/play_types.h"
#include "game/common/player_info.h"

namespace game {


/// The challenge checkpoint: the last checkpoint stage (0 = none) and the score carried from it.
struct ChallengeProgress {
  int level = 0;
  int score = 0;
};

class GlobalData : public engine::Component {
 public:
  static inline GlobalData* share = nullptr;
  engine::Share<GlobalData> _shareSlot{this};

  /// Reads the venue table now, so a bad data/venues.json is said when the game starts.
  void Awake() override;
  void Start() override;

  // ---- money (moved only through the Wallet) ----
  /// Coins or cash owned; 0 for MoneyType::None.
  int GetUserMoney(MoneyType type) const;

  // ---- progress and records ----
  int GetCurrentJourneyLevel() const;
  void SetCurrentJourneyLevel(int lv);
  int GetSingleRecord(SingleType type) const;
  /// Writes unconditionally; callers write only a higher score.
  void SingleRecordFlush(SingleType type, int record);

  // ---- switches ----
  /// Background music on; writes "Music" = 1 first when it was never set.
  bool IsBMGOn();
  void SaveBMGPrefs(int val);
  /// Sound effects on; writes "Audio" = 1 first when it was never set.
  bool IsAudioOn();
  void SaveAudioPrefs(int val);
  /// The same switch as IsAudioOn, under the name the sound controller uses.
  bool IsSoundOn() { return IsAudioOn(); }
  /// The language chosen in the settings ("" until the player chooses: the system's).
  std::string SavedLanguage() const;
  /// Saves the player's choice and shows the game in it from the next text built on; a tag the
  /// game has no catalogue for changes nothing.
  void ChangeLanguage(const std::string& tag);

  // ---- the player ----
  /// The player's card for the versus screens, its name reloaded from "User_Name" (default
  /// "New Player"); nullptr before Start.
  const PlayerInfo* Player();
  bool IsRate() const;
  void SetIsRate(bool value);
  /// Id of the ball in use (default 1).
  int UsingBall() const;
  void SetUsingBall(int id);

  // ---- challenge checkpoint ----
  /// Loads the checkpoint, or saves the held one (0, 0 at first) when none was ever stored.
  ChallengeProgress GetChallengeProgress();
  /// Writes the stage and the score carried from it in one transaction.
  void SaveChallengeProgress(ChallengeProgress data);

  // ---- venues (index = venue number - 1; an index outside the table gives 0), from VenueTable ----
  // What a venue pays is its match's rule: the classic pot in ClassicModelController::Pot, the
  // tournament's prize and refund in CSMatchCore::Prize and Refund.
  int GetClassicEntryFee(int index) const;
  int GetTouramentEntryFee(int index) const;
  int GetClassicGameTime(int index) const;
  int GetTouramentGameTime(int index) const;

 private:
  ChallengeProgress _challengeProgress;
  PlayerInfo _userInfo;
  bool _started = false;
};

}  // namespace game
