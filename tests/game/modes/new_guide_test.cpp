// The tutorial on the real "S2": the court, Bullet, the guide layer and its buttons, a settings
// store in a temporary folder, swipes and taps through a scripted input backend.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/messages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/common/saves/settings_keys.h"
#include "game/match/game_manager.h"
#include "game/modes/new_guide_controller.h"
#include "game/modes/practice_court.h"
#include "game/player/global_data.h"
#include "game/shot/player_shooter.h"
#include "support/scratch_saves.h"

namespace {

using game::NewGuideController;

// The fixture boots the whole engine on a scratch settings store and runs the real scene. The
// shooter's goal and fail events feed two counters, and the helpers step frames until a counter or
// the guide's own state moves, so no test depends on the exact length of a flight.
class NewGuideTest : public ::testing::Test {
 protected:
  std::optional<test_support::ScratchSaves> saves_;
  std::unique_ptr<engine::Engine> engine_;
  engine::ScriptedInput script_;
  std::optional<engine::ui::UiDriver> ui_;
  NewGuideController* guide_ = nullptr;
  game::ShootTest* shooter_ = nullptr;
  // Goals and misses both raise verdicts_, while goals_ rises on goals alone. Waiting on verdicts_
  // therefore ends a shot whichever way it goes.
  int verdicts_ = 0;
  int goals_ = 0;

  void SetUp() override {
    // The store is named after the running test, so two tests never use the same name. It is set
    // up before the engine and reset after it, so it outlives everything in the scene.
    saves_.emplace(std::string("guide_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Log::SetEcho(false);
    engine::Screen::SetSize(540, 960);
    engine::AudioDevice::Open(engine::AudioBackendKind::Null);
    engine_ = std::make_unique<engine::Engine>();
    ui_.emplace(*engine_, script_);
    // A fixed seed makes the random draws repeat from one run to the next.
    engine::Random::Seed(5);

    ASSERT_TRUE(engine_->Scenes().LoadSceneNow("S2"));
    ASSERT_NE(game::GameManager::share, nullptr);
    // The mode is chosen after the load but before the first frame. The controller is looked up
    // three frames later, so moving this line below the Step would leave the cast beneath without
    // its tutorial controller.
    game::GameManager::share->playMode = game::ControllerMode::NewGuide;
    ui_->Step(3);
    guide_ = dynamic_cast<NewGuideController*>(game::GameController::share);
    ASSERT_NE(guide_, nullptr) << "S2 made no tutorial controller";
    shooter_ = dynamic_cast<game::ShootTest*>(guide_->Shooter());
    ASSERT_NE(shooter_, nullptr);
    shooter_->EventOnGoal.Subscribe([this](game::GoalType, game::ShootBase*) { ++verdicts_, ++goals_; });
    shooter_->EventOnFail.Subscribe([this](game::ShootBase*) { ++verdicts_; });
  }

  // The teardown order matters: the driver holds a reference to the engine and goes first, and the
  // engine goes before the audio device and the store that it ran on.
  void TearDown() override {
    ui_.reset();
    engine_.reset();
    engine::AudioDevice::Close();
    saves_.reset();
  }

  game::GlobalData& Data() { return *game::GlobalData::share; }
  std::string GuideText() { return guide_->_guideText->GetText(); }
  engine::Object* Finger() { return guide_->_finger->GetObject(); }

  /// Waits for the typed sentence and its tap tip, then taps the guide layer.
  void TapOn() {
    // ASSERT in a helper leaves only the helper, not the calling test. The tests therefore check
    // CurrentStep themselves after a tap where the following lines rely on it.
    ASSERT_TRUE(ui_->StepUntil([&] { return guide_->TapEnabled(); }, 200)) << "no tap tip in step " << guide_->CurrentStep();
    ASSERT_TRUE(ui_->Tap("Canvas/NewGuide/Guide/Layer")) << ui_->LastError();
    ui_->Step(2);
  }
  /// A swipe from the resting ball, `length` screen heights up, `aside` pixels off the ring,
  /// played to its verdict.
  void Shoot(float length, float aside = 0) {
    // The swipe is planned from the shooter's present state, so both the ball and the camera must
    // have settled first. The limit of 600 frames is ten seconds at 60 frames a second.
    ASSERT_TRUE(ui_->StepUntil([&] { return shooter_->BallIsReady() && shooter_->CameraIsReady(); }, 600));
    const game::PlannedSwipe swipe = game::PracticeCourt::PlanSwipe(*shooter_, length, aside);
    ASSERT_TRUE(swipe.valid);
    // The count is read before the swipe is scripted. The script only plays while frames are
    // stepped, so the verdict cannot slip in ahead of this reading.
    const int before = verdicts_;
    script_.Swipe(swipe.from, swipe.to, 12);
    ASSERT_TRUE(ui_->StepUntil([&] { return verdicts_ > before; }, 600)) << "the shot was never judged";
  }
  /// Taps through steps 1 and 2 with a demonstration swipe that is also the free shot.
  void ToTheFreeShot(float length, float aside = 0) {
    TapOn();
    ASSERT_EQ(guide_->CurrentStep(), 2);
    // One swipe does two jobs. Passing a fifth of the screen moves step 2 to step 3, and its
    // release is the shot that step 3 judges: a goal leads to step 4, a miss back to step 2.
    Shoot(length, aside);
  }
};

// Walks the tutorial in order up to the second of the three baskets. Each part starts from the
// state the previous one left, so the blocks cannot be reordered.
TEST_F(NewGuideTest, StepsTypeTheirTextsAndAMissedFreeShotShowsTheSwipeAgain) {
  EXPECT_EQ(guide_->CurrentStep(), 1);
  ui_->Step(30);  // half of the typing second
  const std::string half = GuideText();
  EXPECT_FALSE(half.empty());
  EXPECT_LT(half.size(), std::string(engine::Tr(NewGuideController::kStep1)).size()) << "typed letter by letter";
  EXPECT_FALSE(guide_->TapEnabled()) << "the tap waits for the end of the typing";
  TapOn();
  // TapOn has run only two frames since the tap. A text already at full length here would mean
  // that the sentence was swapped in whole.
  EXPECT_LT(GuideText().size(), std::string(engine::Tr(NewGuideController::kStep2)).size()) << "the next sentence types from empty";
  // Typing takes a second, or 60 frames, so 70 frames are enough to finish it.
  ui_->Step(70);
  EXPECT_EQ(GuideText(), engine::Tr(NewGuideController::kStep2));
  EXPECT_TRUE(Finger()->ActiveSelf());
  const engine::Vector3 rest = guide_->_fingerPos;
  EXPECT_GT(Finger()->LocalPosition().y, rest.y) << "the finger rises from the ball";

  // A downward swipe and a short upward one do nothing; a fifth of the screen advances at once.
  const engine::Vector2 ball(270, 115);
  // Upward, 150 of 960 pixels is about 0.16 of the screen, short of the fifth (192 pixels) that
  // advances the step. The 14 frames after each swipe let its 10 play out, release included.
  script_.Swipe(ball, ball + engine::Vector2(0, -150), 10);
  ui_->Step(14);
  script_.Swipe(ball, ball + engine::Vector2(0, 150), 10);
  ui_->Step(14);
  EXPECT_EQ(guide_->CurrentStep(), 2);
  script_.Press(ball);
  // 0.21 x 960 is about 202 pixels, just past the 192 that are needed. No release is scripted yet,
  // which lets the next check tell the length of the drag from the letting go.
  script_.Drag(ball + engine::Vector2(0, 0.21f * 960), 10);
  ui_->Step(12);
  EXPECT_EQ(guide_->CurrentStep(), 3) << "advanced while the finger is still down";
  EXPECT_FALSE(Finger()->ActiveSelf());
  // Released well wide of the ring: the free shot misses, and step 2 shows again.
  script_.Drag(ball + engine::Vector2(200, 0.21f * 960), 2);
  script_.Release();
  // Waiting for exactly 1 relies on neither of the two refused swipes having been judged as a
  // shot.
  ASSERT_TRUE(ui_->StepUntil([&] { return verdicts_ == 1; }, 600));
  EXPECT_EQ(goals_, 0);
  EXPECT_EQ(guide_->CurrentStep(), 2);
  // The step changes with the verdict, and the finger gets one more frame to show again.
  ui_->Step(1);
  EXPECT_TRUE(Finger()->ActiveSelf());
  EXPECT_LT(Finger()->LocalPosition().y - rest.y, 20) << "the finger restarts from its resting place";

  // The free shot scored: step 4, then three baskets lit one by one.
  Shoot(0.21f);
  ASSERT_EQ(goals_, 1);
  EXPECT_EQ(guide_->CurrentStep(), 4);
  TapOn();
  EXPECT_EQ(guide_->CurrentStep(), 5);
  EXPECT_FALSE(guide_->_guideText->GetObject()->ActiveSelf());
  EXPECT_TRUE(guide_->_ballPanel->ActiveSelf());
  // The loop stops at two because a third basket would end the tutorial. After basket 1, image 0
  // is white and image 1 is not; after basket 2, image 2 is still unlit.
  for (int basket = 1; basket <= 2; ++basket) {
    Shoot(0.21f);
    EXPECT_EQ(guide_->_goalCount, basket);
    EXPECT_EQ(guide_->_ballImages[basket - 1]->GetColor(), engine::Color::White());
    EXPECT_NE(guide_->_ballImages[basket]->GetColor(), engine::Color::White());
  }
  EXPECT_EQ(guide_->CurrentStep(), 5);
}

TEST_F(NewGuideTest, ThreeBasketsPayTheBonusOnceAndEndTheTutorial) {
  // The balances are read before any play, so the checks below compare differences and do not
  // depend on what a new player starts with.
  const int coins = Data().GetUserMoney(game::MoneyType::Coin), cash = Data().GetUserMoney(game::MoneyType::Cash);
  ToTheFreeShot(0.21f);
  ASSERT_EQ(guide_->CurrentStep(), 4);
  TapOn();
  // A miss in step 5 is simply the next ball.
  Shoot(0.21f, 200);
  EXPECT_EQ(guide_->CurrentStep(), 5);
  for (int i = 0; i < 3; ++i) Shoot(0.21f);
  // The free shot and the three baskets make 4 goals. The miss in step 5 adds to verdicts_ only.
  ASSERT_EQ(goals_, 4);
  EXPECT_EQ(guide_->CurrentStep(), 6);
  EXPECT_FALSE(guide_->_guideText->GetObject()->ActiveSelf()) << "the last sentence types on hidden";
  ui_->Step(70);
  EXPECT_EQ(GuideText(), "Perfect! Let\u2019s try other game mode!");
  EXPECT_TRUE(guide_->Player().EnergyBonus()) << "three goals at 40 each fill the meter, and nothing drains it";
  EXPECT_EQ(guide_->Player().ScoreFactor(), 2);
  EXPECT_EQ(Data().GetUserMoney(game::MoneyType::Coin), coins + guide_->_coinBonus);
  EXPECT_EQ(Data().GetUserMoney(game::MoneyType::Cash), cash + guide_->_cashBonus);
  // The key reads 1 while the tutorial is still to be done and 0 once it has been finished or
  // skipped.
  EXPECT_EQ(game::keys::NewGuide.GetInt(), 0);
  EXPECT_EQ(guide_->_coinText->GetText(), std::to_string(guide_->_coinBonus));
  // No more shots: shooting stopped with step 6, and a second call pays nothing more.
  EXPECT_FALSE(shooter_->_gameStart);
  guide_->Step();
  EXPECT_EQ(Data().GetUserMoney(game::MoneyType::Coin), coins + guide_->_coinBonus);
  // The reward frame needs some frames before its button is shown, and the tap has to wait for it.
  ASSERT_TRUE(ui_->StepUntil([] { return engine::ui::UiDriver::IsShown(engine::ui::UiDriver::Find("Canvas/NewGuide/Reward/Frame/OkBtn")); }, 60));
  ASSERT_TRUE(ui_->Tap("Canvas/NewGuide/Reward/Frame/OkBtn")) << ui_->LastError();
  ASSERT_TRUE(ui_->StepUntil([&] { return engine_->Scenes().ActiveScene()->Name() == "MenuScene"; }, 30));
}

// Opens the question twice, first to cancel and then to confirm, so that both answers are seen to
// restart time but only the second closes the tutorial.
TEST_F(NewGuideTest, SkipAsksFirstAndPaysNothing) {
  const int coins = Data().GetUserMoney(game::MoneyType::Coin), cash = Data().GetUserMoney(game::MoneyType::Cash);
  TapOn();
  ASSERT_EQ(guide_->CurrentStep(), 2);
  ASSERT_TRUE(ui_->Tap("Canvas/NewGuide/Guide/SkipBtn")) << ui_->LastError();
  ui_->Step(20);
  // The question stops game time, yet frames still run, so the driver can go on tapping the
  // dialog's buttons.
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_EQ(engine::ui::UiDriver::Find("Canvas/NewGuide/Guide/ConfirmDialog/Frame/Content")->GetComponent<engine::ui::Text>()->GetText(),
            engine::Tr(NewGuideController::kSkipQuestion));
  // Nothing moves on under the question, not even the swipe that would.
  guide_->Step();
  // This swipe rises 285 pixels, about 0.3 of the screen, so it would pass step 2 if the question
  // were not open.
  script_.Swipe({270, 115}, {270, 400}, 10);
  ui_->Step(14);
  EXPECT_EQ(guide_->CurrentStep(), 2);
  ASSERT_TRUE(ui_->Tap("Canvas/NewGuide/Guide/ConfirmDialog/Frame/CancelBtn")) << ui_->LastError();
  ui_->Step(20);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(game::keys::NewGuide.GetInt(), 1);

  ASSERT_TRUE(ui_->Tap("Canvas/NewGuide/Guide/SkipBtn")) << ui_->LastError();
  ui_->Step(20);
  ASSERT_TRUE(ui_->Tap("Canvas/NewGuide/Guide/ConfirmDialog/Frame/ConfirmBtn")) << ui_->LastError();
  ASSERT_TRUE(ui_->StepUntil([&] { return engine_->Scenes().ActiveScene()->Name() == "MenuScene"; }, 30));
  // Time was stopped when the scene was left, so the confirm path has to restore the scale or the
  // menu would open frozen.
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(game::keys::NewGuide.GetInt(), 0);
  EXPECT_EQ(Data().GetUserMoney(game::MoneyType::Coin), coins);
  EXPECT_EQ(Data().GetUserMoney(game::MoneyType::Cash), cash);
}

// Leaves from step 4, after a scored free shot, to show that progress alone does not clear the
// key. Only finishing or skipping does.
TEST_F(NewGuideTest, HomeLeavesTheTutorialPending) {
  ToTheFreeShot(0.21f);
  ASSERT_TRUE(ui_->Tap("Canvas/NewGuide/Guide/HomeBtn")) << ui_->LastError();
  ASSERT_TRUE(ui_->StepUntil([&] { return engine_->Scenes().ActiveScene()->Name() == "MenuScene"; }, 30));
  EXPECT_EQ(game::keys::NewGuide.GetInt(), 1);
  ui_->Step(30);
  EXPECT_TRUE(engine::ui::UiDriver::IsShown(engine::ui::UiDriver::Find("Canvas/Journey"))) << "home opens the journey";
}

}  // namespace
