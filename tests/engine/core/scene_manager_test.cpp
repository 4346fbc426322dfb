#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using namespace engine;

TEST(SceneManagerTest, BackgroundLoadWaitsAtNinetyPercentUntilAllowed) {
  Engine engine;
  SceneManager::Register("A", [](Scene& s) { s.CreateObject("InA"); });
  SceneManager::Register("B", [](Scene& s) { s.CreateObject("InB"); });
  engine.Scenes().LoadSceneNow("A");
  auto op = engine.Scenes().LoadSceneAsync("B");
  ASSERT_TRUE(op);
  op->SetAllowSceneActivation(false);
  for (int i = 0; i < 20; ++i) engine.Frame(0.016);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "A");
  op->SetAllowSceneActivation(true);
  engine.Frame(0.016);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "B");
  EXPECT_NE(engine.Scenes().ActiveScene()->Find("InB"), nullptr);
}

TEST(SceneManagerTest, UnknownScenesChangeNothing) {
  Engine engine;
  SceneManager::Register("A", [](Scene& s) { s.CreateObject("InA"); });
  engine.Scenes().LoadSceneNow("A");
  Log::ClearTail();
  EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
  EXPECT_EQ(engine.Scenes().LoadSceneAsync("Nowhere"), nullptr);
  engine.Frame(0.016);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "A");
  EXPECT_TRUE(Log::TailContains("Nowhere"));
}
