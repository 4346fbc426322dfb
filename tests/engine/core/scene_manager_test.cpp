/*
 * Tests how a new scene replaces the active one, at once, at a later frame or through a background
 * operation. Scenes are registered by name with a function that fills them, and frames are then
 * run by hand to move a load along. Counters written by components show whether a scene was made,
 * woken or torn down, and kept pointers show whether an object is still the same one.
 */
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
  // Must be set before the first frame runs, or the load could finish and swap scenes before the
  // hold takes effect.
  op->SetAllowSceneActivation(false);
  for (int i = 0; i < 20; ++i) engine.Frame(0.016);
  // Twenty frames are far more than the load needs, so 0.9 is where it rests and not a value
  // caught on the way. The last tenth belongs to the activation.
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
  // Empties the kept log lines first, so that a match below can only come from the loads tried
  // here.
  Log::ClearTail();
  EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
  // An unknown name gives no operation at all, so callers must test the result before using it.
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
    // The counter is wired before the throw. If the half-made scene were woken, Awake would raise
    // it and the check for zero would fail.
    s.CreateObject("Half")->AddComponent<Counter>()->awakes = &awakes;
    throw std::runtime_error("levels table unreadable");
  });
  engine.Scenes().LoadSceneNow("A");
  Object* inA = engine.Scenes().ActiveScene()->Find("InA");
  Log::ClearTail();
  auto op = engine.Scenes().LoadSceneAsync("Broken");
  ASSERT_TRUE(op);
  // Stops as soon as the failure is reported; the bound of ten frames keeps a load that never
  // fails from hanging the test.
  for (int i = 0; i < 10 && !op->Failed(); ++i) engine.Frame(0.016);
  ASSERT_TRUE(op->Failed());
  EXPECT_EQ(op->Error(), "levels table unreadable");
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(awakes, 0);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "A");
  // The same pointer means the old scene was kept, not dropped and made again under the same name.
  EXPECT_EQ(engine.Scenes().ActiveScene()->Find("InA"), inA);
  EXPECT_TRUE(Log::TailContains("levels table unreadable"));
  // One more frame shows that the failed load leaves nothing pending that would still switch
  // scenes.
  engine.Frame(0.016);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "A");
}

namespace {
// Counts its own waking and teardown through pointers. Both must be set while the scene is being
// made, since Awake and OnDestroy write through them without a null check.
struct Probe : Component {
  int* awakes = nullptr;
  int* destroys = nullptr;
  void Awake() override { ++*awakes; }
  void OnDestroy() override { ++*destroys; }
};
}  // namespace

// A held background load makes its scene once, the frame it is ready, and keeps it asleep
// beside the active scene; the activation shows that very scene and wakes it, making no other.
TEST(SceneManagerTest, AHeldLoadMakesItsSceneOnceAndWakesItWhenAllowed) {
  Engine engine;
  int builds = 0, awakes = 0, destroys = 0;
  SceneManager::Register("A", [](Scene& s) { s.CreateObject("InA"); });
  SceneManager::Register("Held", [&](Scene& s) {
    // Counts runs of the scene function, which tells one build that is held and shown from a
    // second build at activation.
    ++builds;
    auto* p = s.CreateObject("Probe")->AddComponent<Probe>();
    p->awakes = &awakes;
    p->destroys = &destroys;
  });
  engine.Scenes().LoadSceneNow("A");
  auto op = engine.Scenes().LoadSceneAsync("Held");
  op->SetAllowSceneActivation(false);
  for (int i = 0; i < 20; ++i) engine.Frame(0.016);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(awakes, 0) << "a held scene sleeps";
  Scene* held = engine.Scenes().HeldScene();
  ASSERT_TRUE(held);
  // Kept to compare after the activation: the same address then means the same object was shown.
  Object* probe = held->Find("Probe");
  ASSERT_TRUE(probe);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "A");
  EXPECT_EQ(engine.Scenes().Scenes().size(), 2u) << "the frame loop sees the persistent and the active scene only";

  op->SetAllowSceneActivation(true);
  engine.Frame(0.016);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(builds, 1) << "the activation shows the held scene, it does not make another";
  EXPECT_EQ(awakes, 1);
  EXPECT_EQ(engine.Scenes().ActiveScene(), held);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Find("Probe"), probe);
  EXPECT_EQ(engine.Scenes().HeldScene(), nullptr);
  EXPECT_EQ(destroys, 0);
}

// A scene that comes in some other way while a load holds its scene drops the held one, and
// nothing of it ever wakes or is torn down as if it had.
TEST(SceneManagerTest, AnotherSceneDropsTheHeldOneUnwoken) {
  Engine engine;
  int awakes = 0, destroys = 0;
  SceneManager::Register("A", [](Scene& s) { s.CreateObject("InA"); });
  SceneManager::Register("B", [](Scene& s) { s.CreateObject("InB"); });
  SceneManager::Register("Held", [&](Scene& s) {
    auto* p = s.CreateObject("Probe")->AddComponent<Probe>();
    p->awakes = &awakes;
    p->destroys = &destroys;
  });
  engine.Scenes().LoadSceneNow("A");
  auto op = engine.Scenes().LoadSceneAsync("Held");
  op->SetAllowSceneActivation(false);
  // Enough frames for the load to make its scene and hold it, which the next check confirms before
  // another scene is requested.
  for (int i = 0; i < 5; ++i) engine.Frame(0.016);
  ASSERT_TRUE(engine.Scenes().HeldScene());
  engine.Scenes().LoadScene("B");
  engine.Frame(0.016);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "B");
  EXPECT_EQ(engine.Scenes().HeldScene(), nullptr);
  EXPECT_EQ(awakes, 0);
  // OnDestroy answers an earlier Awake, so an object that never woke gets neither call.
  EXPECT_EQ(destroys, 0);
}
