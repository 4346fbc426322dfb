// The challenge ladder on the real court: targets per stage, the carried total, checkpoints at
// stages 4, 9, 14 saved in the store, a retry that keeps the total, the reset, and a stored
// checkpoint the game never writes.
#include "game/common/saves/settings_keys.h"
#include "game/modes/mode_fixture.h"
#include "game/player/wallet.h"

namespace modes_test {
namespace {

using game::ChallengeController;
using game::ChallengeState;

class ChallengeTest : public ModeFixture {
 protected:
  ChallengeController* ladder_ = nullptr;

  void Open() {
    Play(game::SingleType::CHALLENGE);
    ladder_ = dynamic_cast<ChallengeController*>(c_);
    ASSERT_NE(ladder_, nullptr);
  }
  /// Plays the stage on the panel; `total` is the score reached by its end.
  ChallengeState PlayStage(int total) {
    EXPECT_TRUE(ladder_->WaitsForPlayer());
    const ChallengeState before = ladder_->State();
    before == ChallengeState::SUCCESS ? ladder_->NextLevel() : ladder_->StartLevel();
    EXPECT_TRUE(RunUntil([&] { return !c_->IsTimeOut(); }, 400));
    EXPECT_EQ(c_->LeftTime(), 6) << "a full clock every stage";
    c_->Player().SetScore(total);
    EXPECT_TRUE(RunUntil([&] { return ladder_->WaitsForPlayer(); }, 900));
    return ladder_->State();
  }
};

TEST_F(ChallengeTest, TargetsFollowTheTableThenRiseBy250) {
  Open();
  const std::vector<std::pair<int, int>> cases = {{1, 100}, {3, 450}, {4, 700}, {6, 1200}};
  for (const auto& [stage, target] : cases) EXPECT_EQ(ladder_->GetTarget(stage), target) << "stage " << stage;
  EXPECT_EQ(ladder_->State(), ChallengeState::NEW);
  EXPECT_EQ(ladder_->_currentLevel, 1);
  EXPECT_EQ(ladder_->TargetScore(), 100);
}

TEST_F(ChallengeTest, APassedFourthStageSavesTheCheckpointTheNextVisitStartsAtFive) {
  Open();
  EXPECT_EQ(PlayStage(100), ChallengeState::SUCCESS) << "a total exactly on the target passes";
  EXPECT_EQ(PlayStage(260), ChallengeState::SUCCESS);
  EXPECT_EQ(game::keys::ChallengeLevel.GetInt(), 0) << "stages 1 to 3 save nothing";
  EXPECT_EQ(PlayStage(460), ChallengeState::SUCCESS);
  EXPECT_EQ(PlayStage(730), ChallengeState::SUCCESS);
  EXPECT_EQ(ladder_->_currentLevel, 4);
  EXPECT_EQ(game::keys::ChallengeLevel.GetInt(), 4);
  EXPECT_EQ(game::keys::ChallengeScore.GetInt(), 730);
  EXPECT_EQ(game::keys::RecordChallenge.GetInt(), 730);
  EXPECT_EQ(PlayStage(960), ChallengeState::SUCCESS);
  EXPECT_EQ(game::keys::ChallengeLevel.GetInt(), 4) << "stage 5 saves nothing more";

  // A later visit starts at 5 with the total of the checkpoint.
  ASSERT_TRUE(engine_->Scenes().LoadSceneNow("S1"));
  engine_->Run(3);
  ladder_ = dynamic_cast<ChallengeController*>(game::GameController::share);
  ASSERT_NE(ladder_, nullptr);
  EXPECT_EQ(ladder_->State(), ChallengeState::CONTINUE);
  EXPECT_EQ(ladder_->_currentLevel, 5);
  EXPECT_EQ(ladder_->GetScore(), 730);
  EXPECT_EQ(ladder_->TargetScore(), 950);
}

TEST_F(ChallengeTest, AMissedStageRetriedKeepsTheTotalAndPaysNothing) {
  Open();
  EXPECT_EQ(PlayStage(120), ChallengeState::SUCCESS);
  const int coins = game::GlobalData::share->GetUserMoney(game::MoneyType::Coin);
  EXPECT_EQ(PlayStage(200), ChallengeState::FAILED);
  EXPECT_EQ(game::GlobalData::share->GetUserMoney(game::MoneyType::Coin), coins);
  EXPECT_EQ(game::keys::ChallengeLevel.GetInt(), 0);

  // A retry by cash with too little cash does nothing; with enough it plays stage 2 again.
  EXPECT_FALSE(ladder_->RetryByCash());
  EXPECT_TRUE(ladder_->WaitsForPlayer());
  game::Wallet::Earn(game::MoneyType::Cash, 2, "the test's cash");
  EXPECT_TRUE(ladder_->RetryByCash());
  EXPECT_EQ(game::GlobalData::share->GetUserMoney(game::MoneyType::Cash), 0);
  EXPECT_EQ(ladder_->_currentLevel, 2);
  EXPECT_EQ(ladder_->GetScore(), 200) << "the total is kept";
  ASSERT_TRUE(RunUntil([&] { return !c_->IsTimeOut(); }, 400));
  EXPECT_EQ(c_->LeftTime(), 6);
  ASSERT_TRUE(RunUntil([&] { return ladder_->WaitsForPlayer(); }, 900));
  EXPECT_EQ(ladder_->State(), ChallengeState::FAILED);

  // A video retry is offered again and again.
  ladder_->RetryByVideo();
  EXPECT_FALSE(ladder_->WaitsForPlayer());
  EXPECT_EQ(ladder_->GetScore(), 200);

  // The reset starts at stage 1 with nothing.
  ladder_->ResetLevel();
  EXPECT_EQ(game::keys::ChallengeLevel.GetInt(), 0);
  EXPECT_EQ(game::keys::ChallengeScore.GetInt(), 0);
  EXPECT_EQ(ladder_->_currentLevel, 1);
  EXPECT_EQ(ladder_->GetScore(), 0);
  EXPECT_EQ(ladder_->State(), ChallengeState::NEW);
}

TEST_F(ChallengeTest, ACheckpointTheGameNeverWritesIsTakenBackToOneItDoes) {
  struct Case {
    int level, score, wantLevel, wantScore;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0}, {4, 730, 4, 730}, {9, 2000, 9, 2000}, {7, 500, 4, 500}, {3, 90, 0, 0},
      {-3, 50, 0, 0}, {1000000, 10, ChallengeController::kMaxStage, 10}, {14, -20, 14, 0},
      {99999, 2147483647, ChallengeController::kMaxStage, ChallengeController::kMaxCarriedScore},
  };
  for (const Case& k : cases) {
    const game::ChallengeProgress p = ChallengeController::Clamp({k.level, k.score});
    EXPECT_EQ(p.level, k.wantLevel) << k.level;
    EXPECT_EQ(p.score, k.wantScore) << k.level;
  }
  // As stored: an edited stage past the ladder's end starts at a checkpoint, and is rewritten.
  Play(game::SingleType::CHALLENGE, [] {
    game::keys::ChallengeLevel.SetInt(5000);
    game::keys::ChallengeScore.SetInt(100);
  });
  auto* ladder = dynamic_cast<ChallengeController*>(c_);
  ASSERT_NE(ladder, nullptr);
  EXPECT_EQ(ladder->_currentLevel, ChallengeController::kMaxStage + 1);
  EXPECT_EQ(game::keys::ChallengeLevel.GetInt(), ChallengeController::kMaxStage);
  EXPECT_GT(ladder->TargetScore(), 0);
  // A score at the end of an int: the checkpoint carries at most kMaxCarriedScore, and a goal
  // on top of the largest score stays at the end instead of wrapping.
  Play(game::SingleType::CHALLENGE, [] {
    game::keys::ChallengeLevel.SetInt(99999);
    game::keys::ChallengeScore.SetInt(2147483647);
  });
  ladder = dynamic_cast<ChallengeController*>(c_);
  ASSERT_NE(ladder, nullptr);
  EXPECT_EQ(ladder->GetScore(), ChallengeController::kMaxCarriedScore);
  game::GamePlayer player;
  player.SetScore(2147483647);
  player.CreditGoal(game::GoalType::CLEAR, {}, game::CreditRule::SinglePlayer);
  EXPECT_EQ(player.Score(), 2147483647);
}

}  // namespace
}  // namespace modes_test
