/*
 * Draws a knock-out bracket and moves it on stage by stage, from four ties to two to one. _status
 * picks the list that counts as current, and the player's tie is looked up in that list each time
 * it is needed. Within a stage, DoAI has to decide the other ties before FinishMyTie moves the
 * bracket on, because NextStage takes a winner from every tie. The money runs beside this on two
 * flags, _feePaid and _outcomePaid, which allow one charge and one payout.
 */
#include "game/versus/cs_match_core.h"

#include "engine/core/messages.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/random.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"

namespace game {

// Ties fill in order of arrival, so in a later stage the winners of the first two ties meet, then
// those of the next two.
void AddPlayerToGroup(const PlayerInfo& e, std::vector<CSMatchGroup>& groups) {
  for (CSMatchGroup& g : groups)
    if (!g.hasPlayer2) {
      g.player2 = e;
      g.hasPlayer2 = true;
      return;
    }
  CSMatchGroup g;
  g.player1 = e;
  groups.push_back(g);
}

std::optional<std::vector<PlayerInfo>> CSMatchCore::LoadEntrants(const std::string& file) {
  const std::optional<DataTable> table = DataTable::Read(tables::kEntrants, file, "generated entrants");
  if (!table) return std::nullopt;
  std::vector<PlayerInfo> out;
  for (const DataNode& row : (*table)["entrants"].Items()) {
    PlayerInfo p;
    p.name = row.Text("name").value_or("");
    // A row without a strength counts as 100, the strength at which the shooter's aim is
    // unchanged.
    p.force = row.Int("force").value_or(100);
    if (row.Refused()) continue;
    out.push_back(std::move(p));
  }
  if (out.empty()) {
    // A table already refused gets no second note here, which keeps a failed load to one log line.
    if (!table->Root().Refused()) table->Note("no usable entrant; generated entrants");
    return std::nullopt;
  }
  return out;
}

void CSMatchCore::Start() {
  const PlayerInfo* me = GlobalData::share ? GlobalData::share->Player() : nullptr;
  // Entrants set beforehand take precedence; the file is read only when the list is empty.
  if (_entrantTable.empty())
    if (auto table = LoadEntrants()) _entrantTable = std::move(*table);
  Begin(me ? *me : PlayerInfo{"1111", engine::Tr("cs_match_core.new_player"), 100});
}

void CSMatchCore::Begin(const PlayerInfo& player) {
  // DoGroup acts on the status, so it must be NONE here for the call below to make a draw instead
  // of moving a stage on. _feePaid and _fee are left as they are, so a fee already charged still
  // counts.
  _status = CSStatus::NONE;
  _matchSuccess = false;
  _players.clear();
  _quarterfinalGroups.clear();
  _semifinalGroups.clear();
  _finalGroups.clear();
  _player = player;
  _isPromoted = false;
  _isChallengeSuccess = false;
  _outcomePaid = false;
  DoGroup();
}

void CSMatchCore::Draw() {
  _status = CSStatus::QUARTERFINAL;
  _players.push_back(_player);
  for (int i = 0; i < kEntrants - 1; ++i) {
    PlayerInfo e;
    e.id = std::to_string(engine::Random::Range(2222, 9999));
    // The choice is made slot by slot: a table of five entrants fills slots 0 to 4, and slots 5
    // and 6 are generated.
    if (i < static_cast<int>(_entrantTable.size())) {
      e.name = _entrantTable[i].name;
      e.force = _entrantTable[i].force;
    } else {
      e.name = "Player" + std::to_string(engine::Random::Range(111, 999));
      e.force = 100;
    }
    _players.push_back(e);
  }
  std::vector<bool> placed(kEntrants, false);
  // Picks repeat until an unplaced entrant comes up, so each enters the bracket exactly once. The
  // count falls only on a successful pick; the last entrant alone takes eight tries on average.
  for (int left = kEntrants; left > 0;) {
    const int pick = engine::Random::Range(0, kEntrants);
    if (placed[pick]) continue;
    placed[pick] = true;
    --left;
    AddPlayerToGroup(_players[pick], _quarterfinalGroups);
  }
  _matchSuccess = true;
  _isPromoted = true;
}

void CSMatchCore::NextStage(std::vector<CSMatchGroup>& finished, std::vector<CSMatchGroup>& next, CSStatus status) {
  // The status changes first because MyselfGroup searches the list it selects; otherwise the
  // player would be looked for in the finished stage.
  _status = status;
  // An undecided 0:0 tie would send player2 on, since Winner names player1 only for a higher
  // score1.
  for (const CSMatchGroup& g : finished) AddPlayerToGroup(g.Winner(), next);
  _isPromoted = MyselfGroup() != nullptr;
}

void CSMatchCore::DoGroup() {
  switch (_status) {
    case CSStatus::NONE: Draw(); break;
    case CSStatus::QUARTERFINAL: NextStage(_quarterfinalGroups, _semifinalGroups, CSStatus::SEMIFINAL); break;
    case CSStatus::SEMIFINAL: NextStage(_semifinalGroups, _finalGroups, CSStatus::FINAL); break;
    case CSStatus::FINAL: {
      // The player's tie must be read before the status becomes END, because no stage list is
      // current from then on.
      const CSMatchGroup* mine = MyselfGroup();
      _isChallengeSuccess = mine && (IsMe(mine->player1) ? mine->score1 > mine->score2 : mine->score2 > mine->score1);
      _isPromoted = false;
      _status = CSStatus::END;
      break;
    }
    case CSStatus::END: break;
  }
}

std::vector<CSMatchGroup>* CSMatchCore::StageGroups() {
  switch (_status) {
    case CSStatus::QUARTERFINAL: return &_quarterfinalGroups;
    case CSStatus::SEMIFINAL: return &_semifinalGroups;
    case CSStatus::FINAL: return &_finalGroups;
    default: return nullptr;
  }
}

const std::vector<CSMatchGroup>* CSMatchCore::StageGroups() const {
  // The lookup changes nothing, so the const overload can share it.
  return const_cast<CSMatchCore*>(this)->StageGroups();
}

// The result points into the stage's vector, so it must not be kept past a Begin, which clears the
// lists, or the end of the bracket.
CSMatchGroup* CSMatchCore::MyselfGroup() {
  std::vector<CSMatchGroup>* groups = StageGroups();
  if (!groups) return nullptr;
  for (CSMatchGroup& g : *groups)
    if (IsMe(g.player1) || (g.hasPlayer2 && IsMe(g.player2))) return &g;
  return nullptr;
}

const PlayerInfo* CSMatchCore::Competitor() const {
  CSMatchGroup* mine = const_cast<CSMatchCore*>(this)->MyselfGroup();
  if (!mine) return nullptr;
  return IsMe(mine->player1) ? &mine->player2 : &mine->player1;
}

void CSMatchCore::DoAI() {
  // The final has a single tie, so there is no other to decide.
  if (_status != CSStatus::QUARTERFINAL && _status != CSStatus::SEMIFINAL) return;
  // Only a stage the player still plays in is decided: after a knock-out the later pairings
  // stay open, as the bracket shows them.
  CSMatchGroup* mine = MyselfGroup();
  if (!mine) return;
  for (CSMatchGroup& g : *StageGroups()) {
    // Ties already decided are skipped, so calling this again keeps their results.
    if (&g == mine || g.Decided()) continue;
    // Each flip gives one set, and the first side to two stops the loop: flips 1, 2, 2 end at 1:2.
    // The score can therefore never finish level.
    g.score1 = g.score2 = 0;
    while (g.score1 < 2 && g.score2 < 2) (engine::Random::Range(1, 3) == 1 ? g.score1 : g.score2) += 1;
  }
}

CSMatchCore* CSMatchCore::Open() {
  GlobalData* data = GlobalData::share;
  if (!data) {
    engine::Log::Line("tournament: no persistent object to hold the bracket");
    return nullptr;
  }
  engine::Object* home = data->GetObject();
  if (CSMatchCore* open = home->GetComponent<CSMatchCore>()) return open;
  return home->AddComponent<CSMatchCore>();
}

void CSMatchCore::End() {
  GlobalData* data = GlobalData::share;
  if (!data) return;
  if (CSMatchCore* core = data->GetObject()->GetComponent<CSMatchCore>()) data->GetScene()->RequestDestroy(core);
}

void CSMatchCore::FinishMyTie(int playerSets, int opponentSets) {
  // Without this test DoGroup would still run, drawing again from NONE or moving on a stage the
  // player has no part in.
  if (!MyselfGroup()) return;
  RecordMyTie(playerSets, opponentSets);
  DoGroup();
}

void CSMatchCore::RecordMyTie(int playerSets, int opponentSets) {
  CSMatchGroup* mine = MyselfGroup();
  if (!mine) return;
  // Scores are stored in draw order, not from the player's side: a 2:1 win by a player drawn
  // second is written as 1:2.
  if (IsMe(mine->player1)) {
    mine->score1 = playerSets;
    mine->score2 = opponentSets;
  } else {
    mine->score1 = opponentSets;
    mine->score2 = playerSets;
  }
}

int CSMatchCore::EntryFee(int venue) {
  return GlobalData::share ? GlobalData::share->GetTouramentEntryFee(venue - 1) : 0;
}

// The 64-bit factor matters for large fees: 600,000,000 times four is 2,400,000,000, above an
// int's limit.
int CSMatchCore::Prize(int fee) { return SaturatedAmount(4LL * fee); }

int CSMatchCore::Refund(int fee) { return fee; }

bool CSMatchCore::ChargeFee(int fee) {
  // This lets the bracket be reopened between ties without a second charge.
  if (_feePaid) return true;
  GlobalData* data = GlobalData::share;
  if (!data || !Wallet::Spend(MoneyType::Coin, fee, "the tournament's fee")) return false;
  _feePaid = true;
  // The amount is kept only after the coins are taken, and later payouts use it instead of asking
  // the fee table again.
  _fee = fee;
  return true;
}

CSBracketMessage CSMatchCore::Message() const {
  // The order of the tests matters: promotion means a tie lies ahead, no promotion before END
  // means a knock-out, and only at END does the final's result separate champion from runner-up.
  if (_isPromoted) {
    if (_status == CSStatus::QUARTERFINAL) return {"1/4 赛开始！", engine::Tr("cs_match_core.the_quarter_final_will_begin"), true};
    return {"恭喜进入下一轮！", engine::Tr("cs_match_core.congratulations_you_will_move_on"), true};
  }
  if (_status != CSStatus::END) return {"很遗憾！晋级失败！", engine::Tr("cs_match_core.you_lose_try_again"), false};
  if (_isChallengeSuccess) return {"夺取总冠军", engine::Tr("cs_match_core.congratulations_you_won_the_tournament"), false};
  return {"获取亚军", engine::Tr("cs_match_core.congratulations_you_are_the_runner"), false};
}

int CSMatchCore::PayOutcome() {
  // An unpaid fee earns nothing, so a bracket run without a charge cannot create coins.
  if (_status != CSStatus::END || _outcomePaid || !_feePaid) return 0;
  GlobalData* data = GlobalData::share;
  if (!data) return 0;
  // Recorded before paying, so nothing that runs from the payment can pay again.
  _outcomePaid = true;
  // For a fee of 500 the champion gets 2000 and the runner-up 500.
  const int coins = _isChallengeSuccess ? Prize(_fee) : Refund(_fee);
  Wallet::Earn(MoneyType::Coin, coins, _isChallengeSuccess ? "the tournament's prize" : "the tournament's runner-up refund");
  return coins;
}

int CSMatchCore::RefundUnplayed() {
  if (_outcomePaid || !_feePaid) return 0;
  // This is the same flag PayOutcome tests, so a tournament gives either this refund or an
  // outcome, never both.
  _outcomePaid = true;
  Wallet::Earn(MoneyType::Coin, _fee, "the tournament's fee back: the tie could not load");
  return _fee;
}

}  // namespace game
