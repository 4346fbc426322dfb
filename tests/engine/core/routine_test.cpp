/*
 * Drives coroutines on a component through whole engine frames and reads the order of their steps
 * from a log of strings. The fixture builds an engine with one empty scene and a host object. Each
 * test starts routines on the host, advances frames of a chosen length, then compares the log or
 * the count of live routines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

namespace {
struct Host : Component {
  std::vector<std::string> log;
  bool flag = false;
  Routine Game(double s) {
    log.push_back("begin");
    co_await WaitForSeconds(s);
    log.push_back("game");
  }
  Routine Real(double s) {
    co_await WaitForSecondsRealtime(s);
    log.push_back("real");
  }
  Routine Inner() {
    co_await NextFrame{};
    log.push_back("inner");
  }
  Routine Outer() {
    co_await Inner();
    log.push_back("outer");
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag");
    co_await WaitForEndOfFrame{};
    log.push_back("eof");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      log.push_back("tick");
    }
  }
};

// SetUp needs an active scene before it can create the host. The time scale is static and would
// outlive the test's engine, so TearDown puts it back to 1 for the next test.
struct RoutineTest : ::testing::Test {
  Engine engine;
  Host* host = nullptr;
  void SetUp() override {
    SceneManager::Register("Empty", [](Scene&) {});
    engine.Scenes().LoadSceneNow("Empty");
    host = engine.Scenes().ActiveScene()->CreateObject("h")->AddComponent<Host>();
  }
  void TearDown() override { Time::SetTimeScale(1); }
};
}  // namespace

TEST_F(RoutineTest, GameSecondWaitsFreezeAtTimeScaleZeroButRealOnesRun) {
  host->StartRoutine(host->Game(0.5));
  host->StartRoutine(host->Real(0.5));
  // A routine runs up to its first wait inside StartRoutine, so "begin" is there before any frame.
  EXPECT_EQ(host->log, std::vector<std::string>{"begin"});
  Time::SetTimeScale(0);
  // Sixty frames make one real second, past the 0.5 s real wait, while scaled time stands still.
  engine.Run(60, 1.0 / 60);
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "real"}));
  Time::SetTimeScale(1);
  // 29 frames reach 29/60 = 0.483 s, just short of 0.5; two more reach 0.517 s, which leaves room
  // for rounding at the thirtieth.
  engine.Run(29, 1.0 / 60);
  EXPECT_EQ(host->log.size(), 2u);
  engine.Run(2, 1.0 / 60);
  EXPECT_EQ(host->log.back(), "game");
}

TEST_F(RoutineTest, NestedRoutinesConditionsAndEndOfFrame) {
  host->StartRoutine(host->Outer());
  EXPECT_TRUE(host->log.empty());
  // Inner resumes, ends, and hands control back to Outer within the same frame.
  engine.Frame(0.016);
  EXPECT_EQ(host->log, (std::vector<std::string>{"inner", "outer"}));
  engine.Frame(0.016);
  // Set between frames, so the next one passes the condition and also reaches its own end-of-frame
  // wait.
  host->flag = true;
  engine.Frame(0.016);
  EXPECT_EQ(host->log, (std::vector<std::string>{"inner", "outer", "flag", "eof"}));
  EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
  struct Case {
    const char* what;
    void (*end)(Host*);
  };
  const Case cases[] = {
      {"StopAllRoutines", [](Host* h) { h->StopAllRoutines(); }},
      {"component disabled", [](Host* h) { h->SetEnabled(false); }},
      {"object deactivated", [](Host* h) { h->GetObject()->SetActive(false); }},
      {"object destroyed", [](Host* h) { h->GetObject()->Destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host* h = engine.Scenes().ActiveScene()->CreateObject("x")->AddComponent<Host>();
    // One case destroys the host, so the log is read later only if this reference still holds.
    const Ref<Host> ref = h;
    h->StartRoutine(h->Forever());
    engine.Frame(0.016);
    ASSERT_EQ(h->log.size(), 1u);
    c.end(h);
    engine.Frame(0.016);
    EXPECT_EQ(Routines::Count(), 0u);
    if (ref) {
      EXPECT_EQ(ref->log.size(), 1u);
    }
  }
}

TEST_F(RoutineTest, AFrameWaitNeverResumesInTheFrameItBegan) {
  // Even a wait of zero seconds suspends until the next frame.
  host->StartRoutine(host->Game(0));
  EXPECT_EQ(host->log.size(), 1u);
  engine.Frame(0.016);
  EXPECT_EQ(host->log.size(), 2u);
}
