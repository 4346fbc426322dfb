#include <gtest/gtest.h>

#include <stdexcept>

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

// A background load whose scene throws while it is made leaves the active scene running and
// says why on its operation; nothing of the half-made scene woke.
TEST(SceneManagerTest, ABackgroundLoadThatFailsKeepsTheActiveSceneAndReportsIt) {
  struct Counter : Component {
    int* awakes = nullptr;
    void Awake() override { ++*awakes; }
  };
  Engine engine;
  int awakes = 0;
  SceneManager::Register("A", [](Scene& s) { s.CreateObject("InA"); });
  SceneManager::Register("Broken", [&awakes](Scene& s) {
    s.CreateObject("Half")->AddComponent<Counter>()->awakes = &awakes;
    throw std::runtime_error("levels table unreadable");
  });
  engine.Scenes().LoadSceneNow("A");
  Object* inA = engine.Scenes().ActiveScene()->Find("InA");
  Log::ClearTail();
  auto op = engine.Scenes().LoadSceneAsync("Broken");
  ASSERT_TRUE(op);
  for (int i = 0; i < 10 && !op->Failed(); ++i) engine.Frame(0.016);
  ASSERT_TRUE(op->Failed());
  EXPECT_EQ(op->Error(), "levels table unreadable");
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(awakes, 0);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "A");
  EXPECT_EQ(engine.Scenes().ActiveScene()->Find("InA"), inA);
  EXPECT_TRUE(Log::TailContains("levels table unreadable"));
  engine.Frame(0.016);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "A");
}
