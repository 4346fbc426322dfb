// The sets of one tie: the controller on a real scene, the set ends given by their scores.
#include "game/versus/championships_controller.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/player/global_data.h"
#include "game/player/player_fixture.h"
#include "game/player/wallet.h"
#include "game/versus/cs_match_core.h"

namespace {

// One tie as a list of set scores, the player's first and the competitor's second, with the result
// expected for the player.
struct SetsCase {
  const char* name;
  std::vector<std::pair<int, int>> sets;
  bool won;
};

struct ChampionshipsTest : EconomyTest {};

TEST_F(ChampionshipsTest, ATieEndsAfterTwoSetsOfOneSide) {
  const SetsCase cases[] = {
      {"won 2:0", {{10, 4}, {8, 6}}, true},
      {"lost 0:2", {{2, 4}, {3, 9}}, false},
      {"decided in the third set, won", {{10, 4}, {2, 6}, {7, 5}}, true},
      {"decided in the third set, lost", {{1, 4}, {9, 6}, {5, 7}}, false},
  };
  for (const SetsCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Object* object = scene().CreateObject("Tie");
    auto* tie = object->AddComponent<game::ChampionshipsController>();
    // A frame passes so that the new component has started before its round is read.
    Frame();
    ASSERT_EQ(tie->Round(), 1);
    for (std::size_t k = 0; k < c.sets.size(); ++k) {
      EXPECT_FALSE(tie->TieOver());
      tie->SetOver(c.sets[k].first, c.sets[k].second);
      for (int i = 0; i < 60 * 3; ++i) Frame();  // the cup's flight and the pause after it
      EXPECT_EQ(tie->_scoreSets[k], game::ScoreSet(c.sets[k].first, c.sets[k].second));
    }
    EXPECT_TRUE(tie->TieOver());
    EXPECT_EQ(tie->IsPlayerWin(), c.won);
    // Sets won by the losing side: a tie of two sets gives 0, one of three gives 1, as the winner
    // has 2 in both.
    const int lost = static_cast<int>(c.sets.size()) - 2;
    EXPECT_EQ(tie->PlayerSets(), c.won ? 2 : lost) << "the sets the result screen shows";
    EXPECT_EQ(tie->CompetitorSets(), c.won ? lost : 2);
    EXPECT_EQ(tie->Round(), static_cast<int>(c.sets.size()));
    // A tie decided in two sets must leave the third slot at its default score.
    if (c.sets.size() == 2) {
      EXPECT_EQ(tie->_scoreSets[2], game::ScoreSet());
    }
    tie->SetOver(50, 0);  // a finished tie takes no further set
    // The 50:0 would have been a clear win for the player, so the sum of wins would rise by one if
    // it were counted.
    EXPECT_EQ(tie->_playerWinTimes + tie->_competitorWinTimes, static_cast<int>(c.sets.size()));
    // The tie is removed and a frame run, so the next case starts without it.
    scene().RequestDestroy(object);
    Frame();
  }
}

// Leaving a tie for the menu ends the tournament; the fee stays spent.
TEST_F(ChampionshipsTest, LeavingATieEndsTheTournamentAndKeepsTheFee) {
  auto* data = scene().CreateObject("Global")->AddComponent<game::GlobalData>();
  Frame();
  game::Wallet::Earn(game::MoneyType::Coin, 500, "the test's coins");
  game::CSMatchCore* core = game::CSMatchCore::Open();
  ASSERT_NE(core, nullptr);
  ASSERT_TRUE(core->ChargeFee(200));
  engine::Object* object = scene().CreateObject("Tie");
  auto* tie = object->AddComponent<game::ChampionshipsController>();
  Frame();
  tie->Leave();
  Frame();
  EXPECT_EQ(game::CSMatchCore::share, nullptr);
  // 500 earned less the fee of 200 leaves 300; a refund on leaving would show 500 here.
  EXPECT_EQ(data->GetUserMoney(game::MoneyType::Coin), 300);
}

}  // namespace
