// The challenge screen on the real "S1": its cards and their slide after a pass, the checkpoint
// tag, the retry by video or cash, and the rebuild each time it opens.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/core/messages.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/modes/mode_fixture.h"
#include "game/player/wallet.h"
#include "game/screens/shop/shop_panel.h"
#include "game/screens/single/challenge_ui_manger.h"

namespace {

using game::ChallengeController;
using game::ChallengeState;
using game::ChallengeUIManger;

// Runs the challenge mode through its screen and checks the titles, cards, tags, menus and cash
// after passes, misses and retries. Open starts the mode and fills the two pointers that the other
// helpers and the tests read, so it comes first in each test. PlayStage presses the screen's play
// button, sets the score and steps the game until the controller waits for the player again. The
// fixed waits after it let the screen's timed changes finish before the next check.
class ChallengeScreenTest : public modes_test::ModeFixture {
 protected:
  ChallengeController* ladder_ = nullptr;
  ChallengeUIManger* screen_ = nullptr;

  void Open() {
    Play(game::SingleType::CHALLENGE);
    ladder_ = dynamic_cast<ChallengeController*>(c_);
    // The cast gives null when the mode was started with another kind of controller, so a wrong
    // setup stops here and not at a later call.
    ASSERT_NE(ladder_, nullptr);
    engine::Object* o = engine_->Scenes().ActiveScene()->Find("Canvas/SinglePlay/Challenge");
    ASSERT_NE(o, nullptr);
    screen_ = o->GetComponent<ChallengeUIManger>();
    ASSERT_NE(screen_, nullptr);
    // The screen must be bound to this very controller; otherwise the tests would press buttons on
    // one object and read the state of another.
    ASSERT_EQ(screen_->_controller.Get(), ladder_);
  }
  /// Plays the stage from the screen's play button to its end with `total` points.
  ChallengeState PlayStage(int total) {
    EXPECT_TRUE(screen_->GetObject()->ActiveSelf());
    screen_->Play();
    EXPECT_TRUE(RunUntil([&] { return !c_->IsTimeOut(); }, 400));
    // The total runs on across stages and is not the points of one stage: after 120 in stage 1, a
    // total of 260 passes stage 2 while 200 misses it.
    c_->Player().SetScore(total);
    EXPECT_TRUE(RunUntil([&] { return ladder_->WaitsForPlayer(); }, 900));
    Seconds(0.1);
    return ladder_->State();
  }
  /// The cards under the card row, left to right as they stand: x and the number shown.
  std::vector<std::pair<int, std::string>> Cards() {
    std::vector<std::pair<int, std::string>> out;
    for (engine::Object* card : screen_->_pageParent->Children()) {
      // A destroyed card can still be listed among the children, and would add a pair that the
      // expected row does not have.
      if (card->IsDestroyed()) continue;
      auto* page = card->GetComponent<game::ChallengeScorePage>();
      // Rounding to the nearest whole number absorbs float residue from the slide: -109.9998
      // becomes -110, where a plain cast would cut it to -109.
      out.emplace_back(static_cast<int>(std::lround(card->LocalPosition().x)), page->_scoreText->GetText());
    }
    return out;
  }
  bool Shown(const engine::Ref<engine::ui::Image>& i) { return i.Get() && i->GetObject()->ActiveSelf(); }
  // The marker makes a missing text fail the comparison with a readable value instead of
  // dereferencing null.
  std::string Text(const engine::Ref<engine::ui::Text>& t) { return t.Get() ? t->GetText() : "<none>"; }
};

TEST_F(ChallengeScreenTest, APassSlidesToTheNextStageWithTheCheckpointTagOnStageFive) {
  Open();
  using Row = std::vector<std::pair<int, std::string>>;
  // Before the first throw there are two cards: the target 100 on the left and the player's total
  // 0 on the right, 220 apart.
  EXPECT_EQ(Cards(), (Row{{-110, "100"}, {110, "0"}}));
  EXPECT_EQ(Text(screen_->_titleText), engine::Tr(ChallengeUIManger::kNewTitle));
  EXPECT_EQ(Text(screen_->_levelText), "1");

  // Running totals, one for each stage: the second stage adds 140 to the first 120 to reach 260.
  const int totals[] = {120, 260, 460, 730, 960};
  for (int stage = 1; stage <= 5; ++stage) {
    ASSERT_EQ(PlayStage(totals[stage - 1]), ChallengeState::SUCCESS) << "stage " << stage;
    const std::string next = std::to_string(ladder_->GetTarget(stage + 1));
    EXPECT_EQ(Text(screen_->_titleText), engine::Tr(ChallengeUIManger::kSuccessTitle));
    EXPECT_EQ(Text(screen_->_levelText), std::to_string(stage)) << "the passed stage until the slide";
    // The card for the next target is already there, one step of 220 to the right of the total,
    // ready to slide in.
    EXPECT_EQ(Cards(), (Row{{-110, std::to_string(ladder_->GetTarget(stage))}, {110, std::to_string(totals[stage - 1])},
                            {330, next}}));
    EXPECT_FALSE(screen_->_menu4->GetObject()->ActiveSelf()) << "the buttons wait for the slide";
    Seconds(2.7);
    EXPECT_EQ(Text(screen_->_levelText), std::to_string(stage + 1));
    // The slide moves the cards left by 220: the passed target goes from -110 to -330, the total
    // from 110 to -110 and the next target from 330 to 110.
    EXPECT_EQ(Cards(), (Row{{-330, std::to_string(ladder_->GetTarget(stage))}, {-110, std::to_string(totals[stage - 1])},
                            {110, next}}));
    EXPECT_TRUE(screen_->_menu4->GetObject()->ActiveSelf());
    // After stage 4 the incoming card is the target of stage 5, the checkpoint, so the tag shows
    // in that round alone.
    EXPECT_EQ(Shown(screen_->_newCheckTag), stage == 4) << "after stage " << stage;
    EXPECT_TRUE(Shown(screen_->_pageParent->Children().back()->GetComponent<game::ChallengeScorePage>()->_newTag));
  }
}

TEST_F(ChallengeScreenTest, AMissOffersTheRetryByVideoOrCashAndTooLittleCashOpensTheCashPage) {
  Open();
  ASSERT_EQ(PlayStage(120), ChallengeState::SUCCESS);
  Seconds(2.7);
  ASSERT_EQ(PlayStage(200), ChallengeState::FAILED);
  Seconds(2.2);
  EXPECT_EQ(Text(screen_->_titleText), engine::Tr(ChallengeUIManger::kFailTitle));
  EXPECT_TRUE(screen_->_menu3->GetObject()->ActiveSelf());
  EXPECT_TRUE(Shown(screen_->_pageParent->Children().front()->GetComponent<game::ChallengeScorePage>()->_failedTag));
  EXPECT_EQ(Text(screen_->_returnLevelText), "1") << "no checkpoint yet: back to stage 1";

  // 1 cash and no video: the cash face with the price 2, and the shop's cash page.
  game::GlobalData& data = *game::GlobalData::share;
  game::keys::CashCount.SetInt(1);
  EXPECT_FALSE(screen_->OffersVideo());
  EXPECT_EQ(Text(screen_->_costText), "2");
  EXPECT_TRUE(Shown(screen_->_costImage));
  EXPECT_EQ(screen_->_reliveImage->GetSprite().name, "cash");
  screen_->RetryLevel();
  // The price 2 is more than the 1 in hand, so nothing may be taken, not even a part.
  EXPECT_EQ(data.GetUserMoney(game::MoneyType::Cash), 1);
  ASSERT_NE(game::ShopPanel::share, nullptr);
  EXPECT_TRUE(game::ShopPanel::share->GetObject()->ActiveInHierarchy());
  EXPECT_EQ(game::ShopPanel::share->OpenPage(), game::ShopPanel::kCashPage);
  EXPECT_EQ(ladder_->State(), ChallengeState::FAILED);
  EXPECT_TRUE(screen_->GetObject()->ActiveSelf()) << "the challenge screen stays under the shop";
  game::ShopPanel::share->GetObject()->SetActive(false);

  // With a video the face turns to the video, and the watched video plays the stage again.
  game::GameSDKManager* sdk = game::GameSDKManager::share;
  sdk->OnMessage("OnMessageCheckVideo", "true");
  // Switching the panel off and on opens it anew with the video answer already in, so its face
  // must be right from the start.
  screen_->GetObject()->SetActive(false);
  screen_->GetObject()->SetActive(true);
  EXPECT_TRUE(screen_->OffersVideo());
  EXPECT_FALSE(Shown(screen_->_costImage));
  EXPECT_EQ(screen_->_reliveImage->GetSprite().name, "video");
  screen_->RetryLevel();
  // With a video the press only raises the offer; the stage starts again when the host's answer
  // arrives in the next line.
  EXPECT_TRUE(sdk->IsReliveOffered());
  sdk->OnMessage("OnMessageVideoRelive", "0");
  EXPECT_TRUE(RunUntil([&] { return !c_->IsTimeOut(); }, 400));
  EXPECT_EQ(ladder_->_currentLevel, 2);
  EXPECT_EQ(ladder_->GetScore(), 200) << "the total is kept";
  EXPECT_EQ(data.GetUserMoney(game::MoneyType::Cash), 1);

  // Cash enough and no video: the price once, and the stage again.
  sdk->OnMessage("OnMessageCheckVideo", "false");
  c_->Player().SetScore(210);
  ASSERT_TRUE(RunUntil([&] { return ladder_->WaitsForPlayer(); }, 900));
  // 1 left over plus 2 earned makes 3, and one retry at price 2 leaves 1. A second charge could
  // not go unnoticed.
  game::Wallet::Earn(game::MoneyType::Cash, 2, "the test's cash");
  screen_->RetryLevel();
  EXPECT_EQ(data.GetUserMoney(game::MoneyType::Cash), 1);
  EXPECT_FALSE(ladder_->WaitsForPlayer());
}

TEST_F(ChallengeScreenTest, OpeningAgainRebuildsTheCardsFromScratch) {
  Open();
  ASSERT_EQ(PlayStage(120), ChallengeState::SUCCESS);
  // The panel closes about 0.1 s after the pass, before the slide has run, so cards of an
  // unfinished round are there to be cleared.
  screen_->GetObject()->SetActive(false);
  screen_->GetObject()->SetActive(true);
  // One frame lets the engine drop the destroyed cards, because the count below takes in each
  // child, unlike Cards, which skips them.
  engine_->Run(1);
  EXPECT_EQ(screen_->_pageParent->Children().size(), 3u) << "only the new cards remain";
  EXPECT_FALSE(Shown(screen_->_newCheckTag));

  // Back to the checkpoint from a miss: the same panel closes and opens again, as a new visit.
  Seconds(2.7);
  // 130 is only 10 above the kept total of 120, too little for stage 2.
  ASSERT_EQ(PlayStage(130), ChallengeState::FAILED);
  Seconds(2.2);
  screen_->ReturnLevel();
  Seconds(1);
  EXPECT_EQ(Text(screen_->_titleText), engine::Tr(ChallengeUIManger::kNewTitle));
  EXPECT_EQ(Cards(), (std::vector<std::pair<int, std::string>>{{-110, "100"}, {110, "0"}}));
  // The opening menu is back: a pass shows _menu4 and a miss shows _menu3.
  EXPECT_TRUE(screen_->_menu1->GetObject()->ActiveSelf());
}

}  // namespace
