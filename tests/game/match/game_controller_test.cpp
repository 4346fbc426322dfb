// The match-controller base: the class-wide controller, pause and resume, the bonus draw and
// the video relive count.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/match/game_controller.h"

namespace {

// Checks the controller base in an empty scene, without a court or players. Make adds a controller
// to a new object in the active scene, and the tests then read the static share pointer, the
// global time scale or the controller's own counters. Frames are run by hand where Start or a
// destruction has to take effect.
struct GameControllerTest : ::testing::Test {
  engine::Engine engine;
  void SetUp() override {
    engine::SceneManager::Register("GameControllerTest", [](engine::Scene&) {});
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("GameControllerTest"));
  }
  // The time scale is global and would otherwise carry 0.5 into the next test.
  void TearDown() override { engine::Time::SetTimeScale(1); }
  game::GameController* Make() {
    return engine.Scenes().ActiveScene()->CreateObject("Controller")->AddComponent<game::GameController>();
  }
};

TEST_F(GameControllerTest, TheLastControllerMadeIsShareUntilItGoes) {
  game::GameController* first = Make();
  EXPECT_EQ(game::GameController::share, first);
  game::GameController* second = Make();
  EXPECT_EQ(game::GameController::share, second);
  // The older one goes first: its removal must clear the pointer only if it still points at
  // itself.
  first->GetObject()->Destroy();
  engine.Run(1);
  EXPECT_EQ(game::GameController::share, second) << "an older controller going does not clear the newer";
  second->GetObject()->Destroy();
  engine.Run(1);
  EXPECT_EQ(game::GameController::share, nullptr);
}

TEST_F(GameControllerTest, ResumeRestoresTheTimeScaleRecordedAtStart) {
  engine::Time::SetTimeScale(0.5f);
  game::GameController* c = Make();
  engine.Run(1);  // Start records the scale
  // Changed after Start, so the 0.5 seen after Resume can only be the recorded value, not the one
  // in force when Pause was called.
  engine::Time::SetTimeScale(1);
  c->Pause();
  EXPECT_TRUE(c->IsPause());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  c->Resume();
  EXPECT_FALSE(c->IsPause());
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);

  c->OnlinePause();
  EXPECT_TRUE(c->IsPause());
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f) << "the versus pause leaves the clock running";
  c->OnlineResume();
  EXPECT_FALSE(c->IsPause());
}

TEST_F(GameControllerTest, BonusConditionIsThreeFourOrFive) {
  game::GameController* c = Make();
  engine::Random::Seed(5);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    c->ResetHoopBonusCondition();
    seen.insert(c->_hoopBonusCond);
  }
  // Comparing whole sets checks both sides: no draw falls outside 3 to 5, and each of the three
  // turns up within 300 draws.
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST_F(GameControllerTest, OneVideoReliveIsTheMost) {
  game::GameController* c = Make();
  EXPECT_FALSE(c->IsVideoReliveMax());
  c->_videoReliveTimes = 1;
  EXPECT_TRUE(c->IsVideoReliveMax());
}

}  // namespace
