// The single-player screens on the real "S1": the extra-chance offer, the result screen and the
// figures they show, driven the way the buttons drive them.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/economy/energy_assistant.h"
#include "game/modes/mode_fixture.h"
#include "game/modes/mode_fixture.h"
#include "game/progress/level.h"
#include "game/screens/progress/level_detail_panel.h"
#include "game/screens/progress/level_target_panel.h"
#include "game/screens/shop/shop_panel.h"
#include "game/screens/single/single_extra_ui_manager.h"
#include "game/screens/single/single_game_over_ui_manager.h"
#include "game/screens/single/single_pause_ui_manager.h"
#include "support/recording_host.h"

namespace {

using game::SingleType;

// Plays single-player games to their end and checks the offer of an extra chance, the result
// screen, the pause replay and the target card against the state of the game. RunOut brings a game
// to the open offer and returns its screen; the tests then press Use or NoUse and send the host's
// answers through the SDK manager's OnMessage. Cash, records and the current level live in shared
// game objects, so a test sets them before the step that reads them. The success rate is checked
// by itself, without a running game.
TEST(SuccessRateTest, TruncatesAndIsZeroWithoutShots) {
  struct Case {
    int goals, shots, rate;
  };
  // The rate is cut, not rounded: 7 of 9 is 77.7 and gives 77, 2 of 3 is 66.6 and gives 66. Zero
  // shots must give 0 and not divide by zero.
  for (const Case c : {Case{7, 9, 77}, Case{0, 0, 0}, Case{9, 9, 100}, Case{2, 3, 66}, Case{0, 5, 0}}) {
    EXPECT_EQ(game::SuccessRate(c.goals, c.shots), c.rate) << c.goals << "/" << c.shots;
  }
  EXPECT_EQ(game::SuccessText(7, 9), "77%");
  EXPECT_EQ(game::SuccessText(0, 0), "0%");
}

// SetCash writes the saved amount outright while Cash reads it back through GlobalData, so a test
// sees the sum the game itself works with.
class SingleScreensTest : public modes_test::ModeFixture {
 protected:
  game::GlobalData& Data() { return *game::GlobalData::share; }
  int Cash() { return Data().GetUserMoney(game::MoneyType::Cash); }
  void SetCash(int v) { game::keys::CashCount.SetInt(v); }

  /// Plays `type` and lets the game run out: every ball missed, or the clock run down.
  game::SingleExtraUIManager* RunOut(SingleType type, const std::function<void()>& before = {}) {
    Play(type, before);
    // A game that opens with a briefing has to have it closed before balls can be played.
    if (c_->BriefingOpen()) c_->BriefingDone();
    // A game of the COUNT model ends by its balls, so they are missed one by one until none is
    // left or the offer is up. In other models the wait below lets the clock run down.
    if (c_->_gameModel == game::GameModel::COUNT)
      while (!c_->ReliveOffered() && c_->LeftBall() > 0) Miss();
    // The offer need not be there at the moment the last ball is spent, so the game is stepped on
    // until it appears.
    EXPECT_TRUE(RunUntil([&] { return c_->ReliveOffered(); }, 900)) << "no relive offer";
    Seconds(0.1);
    return game::SingleExtraUIManager::share;
  }

  // A wrong path and an object without a text both give the marker, so the comparison fails with a
  // value to read and no null is followed.
  std::string Text(const char* path) {
    engine::Object* o = engine_->Scenes().ActiveScene()->Find(path);
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->GetText() : "<none>";
  }
};

TEST_F(SingleScreensTest, TheOfferReadsByTheGameModel) {
  struct Case {
    SingleType type;
    const char* title;
    const char* amount;
  };
  // Arcade runs on balls and time attack on the clock, so the same offer must name a different
  // unit while its price stays 2.
  for (const Case k : {Case{SingleType::ARCADE, "Extra Ball", "+2 Ball"}, Case{SingleType::TIME_ATTACK, "Extra Time", "+2 Sec"}}) {
    game::SingleExtraUIManager* extra = RunOut(k.type);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->_titleText->GetText(), k.title);
    EXPECT_EQ(extra->_extraText->GetText(), k.amount);
    EXPECT_EQ(extra->_costText->GetText(), "2");
  }
}

TEST_F(SingleScreensTest, CashReliveSpendsExactlyThePriceAndTooLittleOpensTheCashPage) {
  game::SingleExtraUIManager* extra = RunOut(SingleType::ARCADE);
  ASSERT_NE(extra, nullptr);
  // One below the price of 2: the press must take nothing and lead to the shop.
  SetCash(1);
  extra->Use();
  EXPECT_EQ(Cash(), 1);
  EXPECT_TRUE(c_->ReliveOffered()) << "the offer stays while the player buys cash";
  ASSERT_NE(game::ShopPanel::share, nullptr);
  EXPECT_EQ(game::ShopPanel::share->OpenPage(), game::ShopPanel::kCashPage);
  // The ring stands still while the shop is up.
  Seconds(10);
  // Ten seconds is longer than the 8 s an unanswered offer lasts, so an offer still standing shows
  // that its countdown was held.
  EXPECT_TRUE(c_->ReliveOffered());
  game::ShopPanel::share->GetObject()->SetActive(false);
  // Exactly the price, the smallest sum that must work: 2 minus 2 leaves 0, and the empty ball
  // count rises to 2.
  SetCash(2);
  extra->Use();
  EXPECT_EQ(Cash(), 0);
  EXPECT_FALSE(c_->ReliveOffered());
  EXPECT_EQ(c_->LeftBall(), 2);
}

TEST_F(SingleScreensTest, AnIdleOfferRunsOutAndALateVideoAnswerChangesNothing) {
  game::SingleExtraUIManager* extra = RunOut(SingleType::ARCADE);
  ASSERT_NE(extra, nullptr);
  game::GameSDKManager* sdk = game::GameSDKManager::share;
  ASSERT_NE(sdk, nullptr);
  // Reopened with a video there: the free way is offered; asking holds the ring.
  extra->GetObject()->SetActive(false);
  extra->GetObject()->SetActive(true);
  // The answer is sent after the reopening because the screen goes by the answer to the question
  // it asks as it opens; an earlier one would not count.
  sdk->OnMessage("OnMessageCheckVideo", "true");
  ASSERT_TRUE(extra->OffersVideo());
  extra->Use();
  // Twelve seconds would use up the 8 s of the offer if asking for the video did not stop the
  // countdown.
  Seconds(12);
  EXPECT_TRUE(c_->ReliveOffered()) << "the ring ran while the video was awaited";
  extra->NoUse();
  EXPECT_TRUE(c_->IsOver());
  // The player has already declined, so this answer belongs to a finished game and must neither
  // revive it nor add balls.
  sdk->OnMessage("OnMessageVideoRelive", "2");
  Seconds(0.5);
  EXPECT_TRUE(c_->IsOver());
  EXPECT_EQ(c_->LeftBall(), 0);

  // Another game: nobody answers, the offer declines by itself after its 8 s.
  c_->ReplayBtnCallback();
  sdk->OnMessage("OnMessageCheckVideo", "false");
  while (!c_->ReliveOffered() && c_->LeftBall() > 0) Miss();
  ASSERT_TRUE(RunUntil([&] { return c_->ReliveOffered(); }, 900));
  // The two waits bracket the limit of 8 s: at 7 s the game must still be open, and at 8.5 s it
  // must have ended.
  Seconds(7);
  EXPECT_FALSE(c_->IsOver());
  Seconds(1.5);
  EXPECT_TRUE(c_->IsOver());
}

TEST_F(SingleScreensTest, TheFreeWayFollowsTheAnswerToTheScreensOwnQuestion) {
  Play(SingleType::ARCADE);
  // The host is installed after the first game has started, so the questions counted below come
  // from the replay and its offer.
  test_support::RecordingHost* host = test_support::RecordingHost::Install();
  ASSERT_NE(host, nullptr);
  c_->ReplayBtnCallback();
  Seconds(0.2);
  EXPECT_EQ(host->Count("checkHasVideo"), 1) << "the countdown asks the host for a video";
  game::GameSDKManager* sdk = game::GameSDKManager::share;
  sdk->OnMessage("OnMessageCheckVideo", "true");  // the countdown's answer, a game ago by the offer
  while (!c_->ReliveOffered() && c_->LeftBall() > 0) Miss();
  ASSERT_TRUE(RunUntil([&] { return c_->ReliveOffered(); }, 900));
  Seconds(0.1);
  game::SingleExtraUIManager* extra = game::SingleExtraUIManager::share;
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(host->Count("checkHasVideo"), 2) << "the screen asks again as it opens";
  // Read afresh at each call, because the label must follow the host's answers while the screen
  // stays open.
  const auto way = [&] { return extra->_useText->GetText(); };
  EXPECT_FALSE(extra->OffersVideo()) << "a free relive offered on an answer older than the question";
  EXPECT_EQ(way(), "CONTINUE");
  sdk->OnMessage("OnMessageCheckVideo", "true");
  EXPECT_TRUE(extra->OffersVideo());
  EXPECT_EQ(way(), "FREE");
  sdk->OnMessage("OnMessageCheckVideo", "false");
  EXPECT_FALSE(extra->OffersVideo()) << "the host's video went away while the offer was up";
  EXPECT_EQ(way(), "CONTINUE");
  sdk->OnMessage("OnMessageCheckVideo", "true");
  // More cash than the price of 2, so a charge made by mistake would go through and show in the
  // sum.
  SetCash(5);
  extra->Use();
  EXPECT_EQ(host->Count("showVideo", {2, 2}), 1);
  EXPECT_EQ(Cash(), 5) << "the free way charged cash";
  // Once the video has been asked for, a withdrawal by the host must not turn the pending free
  // relive back into a paid one.
  sdk->OnMessage("OnMessageCheckVideo", "false");
  EXPECT_TRUE(extra->OffersVideo()) << "the video asked for is awaited as offered";
  sdk->OnMessage("OnMessageVideoRelive", "2");
  EXPECT_FALSE(c_->ReliveOffered());
  EXPECT_EQ(c_->LeftBall(), 2);
  EXPECT_EQ(host->Count("umengOnEventValue"), 0) << "a game without a level reports no relive";
}

TEST_F(SingleScreensTest, AVideoReliveInAJourneyLevelIsReportedWithTheLevel) {
  // The game manager is given the address of this level, so it is declared in the test body and
  // not inside the lambda that sets it.
  game::LevelProfile level;
  level.id = 7;
  level.singleType = SingleType::ARCADE;
  level.targetType = game::LevelTargetType::GoalsAtLeast;
  level.target = 9;
  game::SingleExtraUIManager* extra = RunOut(SingleType::ARCADE, [&] { game::GameManager::share->currentLevel = &level; });
  ASSERT_NE(extra, nullptr);
  // Installed once the offer is up, so the record starts with the relive and holds nothing from
  // the start of the game.
  test_support::RecordingHost* host = test_support::RecordingHost::Install();
  game::GameSDKManager::share->OnMessage("OnMessageCheckVideo", "true");
  ASSERT_TRUE(extra->OffersVideo());
  extra->Use();
  game::GameSDKManager::share->OnMessage("OnMessageVideoRelive", "2");
  EXPECT_EQ(c_->LeftBall(), 2);
  // The report carries the level's id as text, "7", and must be sent once; the test above covers a
  // game without a level, which sends none.
  EXPECT_EQ(host->Count("umengOnEventValue", {std::string("video"), std::string("Relive"), std::string("7"), 1}), 1);
}

TEST_F(SingleScreensTest, PauseReplayInAJourneyLevelGoesThroughTheStartPanel) {
  game::LevelProfile level;
  level.id = 1;
  level.singleType = SingleType::ARCADE;
  level.targetType = game::LevelTargetType::GoalsAtLeast;
  level.target = 9;
  Play(SingleType::ARCADE, [&] { game::GameManager::share->currentLevel = &level; });
  c_->BriefingDone();
  Miss();
  engine::Scene* scene = engine_->Scenes().ActiveScene();
  auto* pause = scene->FindComponent<game::SinglePauseUIManager>(true);
  ASSERT_NE(pause, nullptr);
  // Read while the first game is already running, so anything that game cost is out of the count
  // and the later difference is due to the replay alone.
  const int energy = game::EnergyAssistant::share->EnergyCount();
  // Goes from the running game through the pause to the replay button and returns the start panel,
  // or null if none opened. It begins with the pause button, so the game must be running at each
  // call.
  const auto replayPanel = [&] {
    c_->PauseBtnCallback();
    Seconds(0.5);
    pause->Replay();
    Seconds(0.5);
    return scene->FindComponent<game::LevelDetailPanel>();
  };
  // Closed: back to the pause, the game as it was.
  game::LevelDetailPanel* panel = replayPanel();
  ASSERT_NE(panel, nullptr) << "REPLAY skipped the level start panel";
  // The one missed shot is still counted: opening the start panel must not begin a new game yet.
  EXPECT_EQ(c_->Player().Shots(), 1);
  panel->CloseDialog();
  Seconds(0.5);
  EXPECT_TRUE(pause->GetObject()->ActiveSelf()) << "closing the start panel returns to the pause";
  // Time stands still, so the return is to a paused game and not to a running one behind the pause
  // panel.
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_EQ(game::EnergyAssistant::share->EnergyCount(), energy);
  // The second round through replayPanel presses pause again, which needs a resumed game.
  c_->ResumeBtnCallback();
  // Played: one unit for the new game.
  panel = replayPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->Play());
  Seconds(1.5);
  EXPECT_EQ(game::EnergyAssistant::share->EnergyCount(), energy - 1);
  EXPECT_EQ(c_->Player().Shots(), 0) << "a new game";
  EXPECT_TRUE(game::GameManager::share->levelEnergySpent);
}

TEST_F(SingleScreensTest, TheHighScoreTagNeedsMoreThanTheOldRecord) {
  struct Case {
    int record, score;
    bool tag;
  };
  Play(SingleType::ARCADE);
  // Only a score above the record earns the tag: 50 against 50 does not, 51 against 50 does, and 0
  // against an empty record of 0 does not.
  for (const Case k : {Case{50, 50, false}, Case{50, 51, true}, Case{0, 0, false}}) {
    // The record must be set outright, downwards too: the second case leaves 51 behind and the
    // third has to start from 0.
    Data().SingleRecordFlush(SingleType::ARCADE, k.record);
    c_->ReplayBtnCallback();  // a new game, against this record
    while (!c_->ReliveOffered() && c_->LeftBall() > 0) Miss();
    ASSERT_TRUE(RunUntil([&] { return c_->ReliveOffered(); }, 900));
    Seconds(0.1);
    game::SingleExtraUIManager* extra = game::SingleExtraUIManager::share;
    ASSERT_NE(extra, nullptr);
    // The score is set when the balls are gone and the offer is up, so no throw can change it
    // before the result.
    c_->Player().SetScore(k.score);
    // The reward counts from this starting score: for 50 it is -2350, and 50 minus -2350 is 2400,
    // half of which is the 1,200 shown. The amount is thus the same in each case.
    c_->_rewardFrom.score = k.score - 2400;  // 2400 points this game: the classic rule pays half
    extra->NoUse();
    Seconds(0.5);
    const std::string over = "Canvas/SinglePlay/GameOver/Frame/";
    EXPECT_EQ(Text((over + "Reward/Amount").c_str()), "+1,200");
    engine::Object* tag = engine_->Scenes().ActiveScene()->Find(over + "HighScoreTag");
    // Checked apart from its state, so that a tag missing from the scene is not taken for a hidden
    // one.
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->ActiveSelf(), k.tag) << "record " << k.record << ", score " << k.score;
    EXPECT_EQ(Data().GetSingleRecord(SingleType::ARCADE), std::max(k.record, k.score));
  }
}

TEST_F(SingleScreensTest, TheTargetCardHoldsEveryLevelsLinesInsideItsFrame) {
  Play(SingleType::ARCADE);
  auto* card = engine_->Scenes().ActiveScene()->FindComponent<game::LevelTargetPanel>(true);
  ASSERT_NE(card, nullptr);
  ASSERT_GT(game::Level::Count(), 0);
  const auto box = [](const engine::ui::Text* t) { return engine::ui::RectTransform::Of(t->GetObject())->ScreenRect(); };
  // Half a unit of slack on each side absorbs rounding in the layout: with a frame from 100 to
  // 300, a text box may end at 300.5 but not at 301.
  const auto inside = [](const engine::render::Rect& in, const engine::render::Rect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
           in.y + in.h <= out.y + out.h + 0.5f;
  };
  const engine::render::Rect frame = engine::ui::RectTransform::Of(card->_frame.Get())->ScreenRect();
  for (const auto& [id, level] : game::Level::All()) {
    // The level's own texts go in first and the progress is then refreshed, so the boxes are
    // measured with the larger number in place.
    card->InitWithLevel(level);
    // A score may pass its target by a basket before the game stops.
    card->RefreshTarget(level.target + 5);
    engine::ui::Text* desc = card->levelTargetDesText.Get();
    engine::ui::Text* progress = card->levelTargetText.Get();
    for (engine::ui::Text* t : {card->levelNameText.Get(), desc, progress}) {
      EXPECT_TRUE(inside(box(t), frame)) << "level " << id << ": " << t->GetObject()->Name() << " leaves the card";
      // A box inside the frame does not prove that its text fits the box, so the width the text
      // wants is compared with the line as well.
      EXPECT_LE(t->PreferredWidth(), engine::ui::RectTransform::Of(t->GetObject())->Size().x)
          << "level " << id << ": \"" << t->GetText() << "\" is wider than its line";
    }
    // The description stands left of the progress, so its right edge may reach the other's left
    // edge but not pass it.
    EXPECT_LE(box(desc).x + box(desc).w, box(progress).x + 0.5f) << "level " << id << ": the two halves overlap";
  }
  // The briefing and the two results show the long description in a box of their own.
  for (const char* panel : {"MissionDisplay", "MissionSucceed", "MissionFailed"}) {
    engine::Object* o = engine_->Scenes().ActiveScene()->Find(std::string("Canvas/SinglePlay/") + panel + "/Frame/Desc");
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    ASSERT_NE(t, nullptr) << panel;
    for (const auto& [id, level] : game::Level::All()) {
      t->SetText(level.Describe());
      // Here the limit is the height: a long description takes more lines, and these must still
      // fit the box of each panel.
      EXPECT_LE(t->PreferredHeight(), engine::ui::RectTransform::Of(o)->Size().y) << panel << ", level " << id;
    }
  }
}

}  // namespace
