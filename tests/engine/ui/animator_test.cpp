/*
 * Drives an animator that plays a panel between "Closed" and "Open" from one bool parameter,
 * counting frames to see when each state is reached. The fixture puts the animator on a panel and
 * a closing routine on another object; the routine polls the animator once a frame and deactivates
 * the panel when it has closed. Two further tests use bare canvases, for an animator with no
 * controller and for one set up before it first wakes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

namespace {
// What a panel stack does when it closes a panel: keep it active until its animator reports the
// "Closed" state outside a transition, unless "Open" is set again meanwhile.
struct PanelCloser : Component {
  int openId = Animator::StringToHash("Open");
  bool finished = false;
  // The Ref is resolved anew on each pass because the animator may be destroyed while the routine
  // waits; in that case it returns with `finished` still false. The state is read only outside a
  // transition, since during one the name is still that of the state being left.
  Routine DisableDelayed(Ref<Animator> anim) {
    bool closedStateReached = false, wantToClose = true;
    while (!closedStateReached && wantToClose) {
      Animator* a = anim.Get();
      if (!a) co_return;
      if (!a->IsInTransition(0)) closedStateReached = a->CurrentStateName() == "Closed";
      wantToClose = !a->GetBool(openId);
      co_await WaitForEndOfFrame();
    }
    // Leaving the loop because "Open" was set again skips the deactivation but still counts as
    // finished.
    if (wantToClose)
      if (Animator* a = anim.Get()) a->GetObject()->SetActive(false);
    finished = true;
  }
};

struct PanelTest : UiTest {
  Object* panel = nullptr;
  Animator* anim = nullptr;
  PanelCloser* closer = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    panel = CreatePanel(root(), "Panel", {400, 400});
    anim = panel->AddComponent<Animator>();
    anim->SetController(AnimatorController::Panel(0.25f));
    // The routine runs on an object of its own, so deactivating the panel does not deactivate the
    // routine's host.
    closer = scene().CreateObject("PanelManager")->AddComponent<PanelCloser>();
  }
  float Alpha() const { return panel->GetComponent<CanvasGroup>()->Alpha(); }
  void Open() {
    // Activation comes first: switching a panel off and on resets "Open" to false.
    panel->SetActive(true);
    anim->SetBool("Open", true);
  }
  void Close() {
    anim->SetBool(Animator::StringToHash("Open"), false);
    closer->StartRoutine(closer->DisableDelayed(anim));
  }
};
}  // namespace

TEST_F(PanelTest, OpensByScalingAndFadingIn) {
  std::vector<std::string> entered;
  anim->onStateEntered.Subscribe([&](const std::string& s) { entered.push_back(s); });
  EXPECT_EQ(anim->CurrentStateName(), "Closed");
  EXPECT_EQ(Alpha(), 0);
  Open();
  // 3 frames are 0.05 s, a fifth of the 0.25 s transition.
  Step(3);
  EXPECT_TRUE(anim->IsInTransition());
  EXPECT_EQ(anim->CurrentStateName(), "Closed");  // the state left, until the transition ends
  EXPECT_GT(Alpha(), 0);
  EXPECT_LT(panel->LocalScale().x, 1);
  Step(20);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_EQ(anim->CurrentStateName(), "Open");
  EXPECT_EQ(Alpha(), 1);
  EXPECT_EQ(panel->LocalScale(), Vector3(1));
  EXPECT_EQ(entered, (std::vector<std::string>{"Open"}));
}

TEST_F(PanelTest, ReachesClosedOnlyAfterTheCloseTransition) {
  Open();
  Step(30);
  Close();
  int frames = 0;
  // The limit of 120 frames turns a panel that never closes into a failure instead of a hang.
  while (panel->ActiveSelf() && frames < 120) {
    Step();
    ++frames;
    if (panel->ActiveSelf()) {
      EXPECT_TRUE(anim->IsInTransition() || anim->CurrentStateName() == "Closed") << frames;
    }
  }
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(closer->finished);
  // 0.25 s at 60 frames a second: deactivated once the transition has run its course.
  EXPECT_GE(frames, 15);
  // Three frames of slack over the 15 of the transition leave room for the routine's last
  // end-of-frame wait.
  EXPECT_LE(frames, 18);
}

TEST_F(PanelTest, ReopeningWhileClosingKeepsThePanelOpen) {
  Open();
  Step(30);
  Close();
  // 0.1 s into the 0.25 s close, so the routine is still looping when "Open" is set again.
  Step(6);
  ASSERT_TRUE(anim->IsInTransition());
  const float midway = Alpha();
  EXPECT_LT(midway, 1);
  anim->SetBool("Open", true);
  Step(60);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(closer->finished);
  EXPECT_EQ(anim->CurrentStateName(), "Open");
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(PanelTest, AnimatesOnRealTimeWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  Open();
  Step(30);
  Time::SetTimeScale(1);
  EXPECT_EQ(anim->CurrentStateName(), "Open");
}

TEST_F(PanelTest, ReactivatedPanelStartsOverClosed) {
  Open();
  Step(30);
  panel->SetActive(false);
  panel->SetActive(true);
  // No frame is stepped here: the reset must be visible as soon as the panel is active again.
  EXPECT_EQ(anim->CurrentStateName(), "Closed");
  EXPECT_FALSE(anim->GetBool("Open"));
  EXPECT_EQ(Alpha(), 0);
}

TEST_F(UiTest, AnimatorWithoutControllerIgnoresParameters) {
  auto* anim = CreatePanel(root(), "Bare", {100, 100})->AddComponent<Animator>();
  EXPECT_FALSE(anim->HasController());
  anim->SetBool("Open", true);
  EXPECT_FALSE(anim->GetBool("Open"));
  EXPECT_EQ(anim->CurrentStateName(), "");
  EXPECT_FALSE(anim->IsInTransition());
  Step(2);
  EXPECT_EQ(anim->GetObject()->LocalScale(), Vector3(1));
}

TEST_F(UiTest, ParametersSetByASceneBuilderSurviveTheFirstEnable) {
  Animator* anim = nullptr;
  {
    BuildScope scope;  // as in a scene builder: the animator wakes only after its fields are set
    anim = CreatePanel(root(), "Built", {100, 100})->AddComponent<Animator>();
    anim->SetController(AnimatorController::Panel());
    // Set before the scope ends, so the first enable must keep the value, unlike a later
    // reactivation, which clears it.
    anim->SetBool("Open", true);
  }
  Step(30);
  EXPECT_EQ(anim->CurrentStateName(), "Open");
}
