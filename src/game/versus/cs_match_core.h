#pragma once
// CSMatchCore: one eight-entrant knock-out tournament. It lives on the persistent object (the
// one GlobalData rides on) while a tournament runs, from Open to End, so the bracket outlives
// the scene changes between the menu's bracket screen and the match scenes.
//
//   (none) -> NONE -> draw -> QUARTERFINAL -> SEMIFINAL -> FINAL -> END
// Start makes the draw at once. When the player's tie of a stage is over (FinishMyTie: its sets
// recorded), DoGroup forms the next stage from the winners, or ends the tournament after the
// final. DoAI
// decides the other ties of the stage by coin flips, set by set (2:0, 0:2, 2:1 or 1:2).
//
// Money: the fee is taken once (ChargeFee) when the bracket first opens; the champion's prize
// (4 x fee) or the runner-up's refund (1 x fee) is paid once (PayOutcome), however often the
// bracket is shown afterwards. The state is held in memory only: a tournament cut short by a
// killed game is gone at the next launch, its fee kept and nothing paid, so nothing can be
// paid twice.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/common/player_info.h"

namespace game {

enum class CSStatus { NONE = 0, QUARTERFINAL = 1, SEMIFINAL = 2, FINAL = 3, END = 4 };

/// One tie: the two entrants in draw order and the sets each won (0:0 until decided).
struct CSMatchGroup {
  PlayerInfo player1;
  PlayerInfo player2;
  bool hasPlayer2 = false;
  int score1 = 0;
  int score2 = 0;

  bool Decided() const { return score1 != score2; }
  const PlayerInfo& Winner() const { return score2 < score1 ? player1 : player2; }
};

/// What the bracket screen says and does on a visit, by the tournament's state.
struct CSBracketMessage {
  std::string log;
  std::string text;
  /// The player has a tie to play: the return button hides and the match follows.
  bool playOn = false;
};

class CSMatchCore : public engine::Component {
 public:
  static constexpr int kEntrants = 8;

  /// The running bracket; nullptr when no tournament runs.
  static inline CSMatchCore* share = nullptr;
  engine::Share<CSMatchCore> _shareSlot{this};

  /// The seven computer entrants (names and strengths); empty: data/entrants.json, or the
  /// generated "Player<n>" entrants of strength 100 when that table cannot be read.
  std::vector<PlayerInfo> _entrantTable;

  // ---- state ----
  std::vector<PlayerInfo> _players;
  std::vector<CSMatchGroup> _quarterfinalGroups;
  std::vector<CSMatchGroup> _semifinalGroups;
  std::vector<CSMatchGroup> _finalGroups;
  CSStatus _status = CSStatus::NONE;
  bool _matchSuccess = false;
  bool _isPromoted = false;
  bool _isChallengeSuccess = false;
  PlayerInfo _player;
  bool _feePaid = false;
  /// The fee taken (what the prize and refund are counted from).
  int _fee = 0;
  bool _outcomePaid = false;

  const std::vector<CSMatchGroup>& QuarterfinalGroups() const { return _quarterfinalGroups; }
  const std::vector<CSMatchGroup>& SemifinalGroups() const { return _semifinalGroups; }
  const std::vector<CSMatchGroup>& FinalGroups() const { return _finalGroups; }
  CSStatus Status() const { return _status; }
  bool MatchSuccess() const { return _matchSuccess; }
  bool Promoted() const { return _isPromoted; }
  bool ChallengeSuccess() const { return _isChallengeSuccess; }
  const PlayerInfo& Player() const { return _player; }
  /// The other entrant of the player's current tie; nullptr without one.
  const PlayerInfo* Competitor() const;

  void Start() override;

  // ---- the tournament's life ----
  /// Begins a tournament: the core on the persistent object, once (an open one is kept).
  /// nullptr without GlobalData's object.
  static CSMatchCore* Open();
  /// Ends the running tournament where it stands (the player quit, or it is over): the bracket
  /// goes at the end of the frame; nothing is paid or given back here.
  static void End();
  /// The player leaves a tie before its end (the pause's HOME or QUIT TOURNAMENT): that ends
  /// the tournament, and the fee stays spent.
  static void LeaveTie() { End(); }

  /// Starts over from NONE with `player` and makes the draw (what Start does).
  void Begin(const PlayerInfo& player);
  void DoGroup();
  void DoAI();
  /// The player's tie of the current stage; nullptr for NONE, END or a player knocked out.
  CSMatchGroup* MyselfGroup();
  /// Writes the player's and the opponent's set counts into the player's current tie.
  void RecordMyTie(int playerSets, int opponentSets);
  /// The player's tie is over: its sets recorded and the bracket moved on (DoGroup). Nothing
  /// without a tie of the player's in the current stage.
  void FinishMyTie(int playerSets, int opponentSets);

  // ---- money ----
  /// The coins a tournament at `venue` (1 to 5) costs: GlobalData's table; 0 without it.
  static int EntryFee(int venue);
  /// The champion's prize for a tournament entered for `fee`: four times the fee, counted in 64
  /// bits and kept within an int. The venue cards show it and PayOutcome pays it.
  static int Prize(int fee);
  /// The runner-up's refund for a tournament entered for `fee`: the fee.
  static int Refund(int fee);

  /// Takes `fee` coins once, through the Wallet; false (nothing taken) when the coins are short
  /// or GlobalData is missing. A second call takes nothing and says true.
  bool ChargeFee(int fee);
  /// The first tie's scene was refused: the fee given back once, as nothing was played, and
  /// nothing more paid for this tournament. Returns the coins given back.
  int RefundUnplayed();
  /// The message of a bracket visit (the table of the tournament's states).
  CSBracketMessage Message() const;
  /// At END pays the champion Prize(fee) or the runner-up Refund(fee), once; returns the coins
  /// paid by this call (0 on every later call, and before END).
  int PayOutcome();

  /// The seven computer entrants as data/entrants.json (or `file`) lists them; nullopt (after
  /// one log line) when it cannot be read.
  static std::optional<std::vector<PlayerInfo>> LoadEntrants(const std::string& file = {});

 private:
  void Draw();
  void NextStage(std::vector<CSMatchGroup>& finished, std::vector<CSMatchGroup>& next, CSStatus status);
  std::vector<CSMatchGroup>* StageGroups();
  const std::vector<CSMatchGroup>* StageGroups() const;
  bool IsMe(const PlayerInfo& p) const { return p.id == _player.id && p.name == _player.name; }
};

/// Places `e` in the first tie with a free second place, or in a new tie.
void AddPlayerToGroup(const PlayerInfo& e, std::vector<CSMatchGroup>& groups);

}  // namespace game
