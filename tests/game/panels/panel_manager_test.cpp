// The panel stack's rules on real panels: animators with the "Open" / "Closed" machine, a real
// EventSystem, stepped frame by frame.
#include "game/panels/panel_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace {
namespace ui = engine::ui;
using game::PanelManager;

// Every test gets its own fixture object and so its own engine. The raw pointers are set in SetUp
// and refer to objects in the engine's active scene, so they must not be used once that scene is
// gone.
struct PanelStack : ::testing::Test {
  engine::Engine engine;
  ui::EventSystem* events = nullptr;
  engine::Object* root = nullptr;
  PanelManager* manager = nullptr;

  void SetUp() override {
    // The scene is registered under its name before it is loaded by that name, and loaded before
    // anything calls scene(), which dereferences the active scene without a check.
    engine::SceneManager::Register("panel-stack", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow("panel-stack");
    events = ui::CreateEventSystem(scene());
    root = ui::CreateCanvas(scene())->GetObject();
    manager = scene().CreateObject("Manager")->AddComponent<PanelManager>();
  }
  engine::Scene& scene() { return *engine.Scenes().ActiveScene(); }
  void Step(int frames = 1) { engine.Run(frames); }

  /// A panel with a button "<name>Btn"; animated unless `plain`.
  ui::Animator* Panel(const std::string& name, bool plain = false) {
    engine::Object* o = ui::CreatePanel(root, name, {300, 300});
    ui::CreateButton(o, name + "Btn", name, {100, 50});
    auto* a = o->AddComponent<ui::Animator>();
    if (!plain) a->SetController(ui::AnimatorController::Panel(0.25f));
    // Hidden last, once its button and animator are in place, so a panel that later reads as
    // active was activated by the manager.
    o->SetActive(false);
    return a;
  }
  static bool Active(ui::Animator* a) { return a->GetObject()->ActiveSelf(); }
  static bool OnTop(ui::Animator* a) {
    engine::Object* o = a->GetObject();
    // Later siblings draw over earlier ones, so the last child of the parent is the top panel.
    // This needs a panel with a parent, which holds for the ones made by Panel().
    return o->SiblingIndex() == o->Parent()->ChildCount() - 1;
  }
  /// Frames until the panel is inactive (at most `max`); -1 when it never goes.
  int FramesUntilInactive(ui::Animator* a, int max = 120) {
    // The check comes before the step, so the result equals the number of frames run: 0 means the
    // panel was already inactive on entry.
    for (int i = 0; i <= max; ++i) {
      if (!Active(a)) return i;
      Step();
    }
    return -1;
  }
};

TEST_F(PanelStack, OpeningAnotherMainPanelShowsItFirstThenClosesTheOldOneWhenItsAnimationEnds) {
  ui::Animator* a = Panel("A");
  ui::Animator* b = Panel("B");
  manager->OpenPanel(a);
  EXPECT_TRUE(Active(a));
  EXPECT_TRUE(a->GetBool("Open"));
  // Thirty frames at 60 a second are 0.5 s, twice the 0.25 s given to the panel controller, so the
  // opening has ended before the state is read.
  Step(30);
  EXPECT_TRUE(a->IsInState("Open"));

  manager->OpenPanel(b);
  EXPECT_TRUE(Active(b));
  EXPECT_TRUE(OnTop(b)) << "the new panel draws over the closing one";
  EXPECT_EQ(manager->OpenPanelNow(), b);
  EXPECT_FALSE(a->GetBool("Open"));
  // No frame has run since OpenPanel(b), so the checks above and this one see what the call itself
  // did: B is up and on top, and A is told to close but still active.
  EXPECT_TRUE(Active(a)) << "A plays its closing animation first";
  const int frames = FramesUntilInactive(a);
  // 0.25 s at 60 frames a second is 15 frames. The range of 14 to 18 leaves room for rounding and
  // for a few frames between the end of the animation and the deactivation.
  EXPECT_GE(frames, 14) << "0.25 s of closing at 60 frames a second";
  EXPECT_LE(frames, 18);
  EXPECT_TRUE(a->IsInState("Closed"));
  EXPECT_TRUE(Active(b));
}

TEST_F(PanelStack, APanelReopenedWhileClosingStaysUp) {
  ui::Animator* a = Panel("A");
  ui::Animator* b = Panel("B");
  manager->OpenPanel(a);
  Step(30);
  manager->OpenPanel(b);
  // Five frames are about a third of the closing time, so A is caught in mid-close. The ASSERT
  // guards that premise, without which the reopening would be an ordinary opening.
  Step(5);
  ASSERT_TRUE(Active(a));
  manager->OpenPanel(a);
  EXPECT_EQ(manager->OpenPanelNow(), a);
  // Sixty frames outlast a whole closing, so a deactivation left over from A's first close would
  // have hidden it by now.
  Step(60);
  EXPECT_TRUE(Active(a));
  EXPECT_TRUE(a->IsInState("Open"));
  EXPECT_FALSE(Active(b)) << "B was closed by reopening A";
}

TEST_F(PanelStack, ClosingWhatIsNotOpenDoesNothing) {
  ui::Animator* a = Panel("A");
  manager->CloseCurrent();
  manager->CloseCurrentImmediate();
  manager->CloseCurrentSubPanel();
  manager->CloseSubPanel(a);  // inactive
  manager->CloseSubPanel(nullptr);
  manager->OpenPanel(nullptr);
  Step(5);
  EXPECT_FALSE(Active(a));
  EXPECT_EQ(manager->OpenPanelNow(), nullptr);

  manager->OpenPanel(a);
  Step(30);
  manager->OpenPanel(a);  // already the open one: no second opening
  EXPECT_TRUE(a->IsInState("Open"));
  // Read without a frame in between: a second opening would have put the animator back into a
  // transition.
  EXPECT_FALSE(a->IsInTransition());
}

TEST_F(PanelStack, ASubPanelOpensOverTheMainPanelAndReplacesTheLastSubPanel) {
  ui::Animator* main = Panel("Main");
  ui::Animator* s1 = Panel("S1");
  ui::Animator* s2 = Panel("S2");
  manager->OpenPanel(main);
  Step(30);
  manager->OpenSubPanel(s1);
  EXPECT_TRUE(Active(s1));
  EXPECT_TRUE(OnTop(s1));
  EXPECT_EQ(manager->OpenPanelNow(), main) << "the main panel stays open under it";
  Step(30);
  EXPECT_TRUE(main->IsInState("Open"));

  manager->OpenSubPanel(s2);
  EXPECT_EQ(manager->OpenSubPanelNow(), s2);
  EXPECT_FALSE(s1->GetBool("Open"));
  // Closing a panel that is not the open sub-panel (S1, still closing) empties the slot.
  ASSERT_TRUE(Active(s1));
  // S2 holds the slot while S1 is passed in. The slot is cleared although S2 stays active, so an
  // empty slot does not mean that no sub-panel is showing.
  manager->CloseSubPanel(s1);
  EXPECT_EQ(manager->OpenSubPanelNow(), nullptr);
  EXPECT_TRUE(Active(s2));
  // At least one frame must pass, which shows that the second close request did not cut S1's
  // running animation short.
  EXPECT_GE(FramesUntilInactive(s1), 1);
  EXPECT_TRUE(Active(s2));
  EXPECT_TRUE(Active(main));
  // A sub-panel already showing is not opened again.
  manager->OpenSubPanel(s2);
  EXPECT_EQ(manager->OpenSubPanelNow(), nullptr);
}

TEST_F(PanelStack, FocusGoesToTheOpenPanelAndBackToTheControlThatHadIt) {
  ui::Button* outside = ui::CreateButton(root, "Outside", "Outside", {100, 50});
  ui::Animator* a = Panel("A");
  // A's first control is disabled: focus skips it.
  engine::Object* first = a->GetObject()->Find("ABtn");
  // Panel() created ABtn before Second is added, so ABtn comes first among the children and focus
  // would land there if disabled controls were not skipped.
  first->GetComponent<ui::Button>()->SetInteractable(false);
  ui::Button* second = ui::CreateButton(a->GetObject(), "Second", "Second", {100, 50});
  Step();
  // Focus is placed outside the panel beforehand so that opening has a selection to remember and
  // CloseCurrent has one to restore.
  events->SetSelectedGameObject(outside->GetObject());

  manager->OpenPanel(a);
  EXPECT_EQ(events->CurrentSelectedGameObject(), second->GetObject());
  manager->CloseCurrent();
  EXPECT_EQ(events->CurrentSelectedGameObject(), outside->GetObject());

  // Under the touch module no control keeps focus.
  Step(30);
  // The 30 frames before this let A finish closing, so the next call is a fresh opening and not a
  // reopening in mid-close.
  events->SetInputModule(ui::InputModuleKind::Touch);
  manager->OpenPanel(a);
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
}

TEST_F(PanelStack, APanelWithoutAnAnimationOpensAndClosesAtOnce) {
  ui::Animator* plain = Panel("Plain", true);
  ui::Animator* other = Panel("Other", true);
  manager->OpenPanel(plain);
  EXPECT_TRUE(Active(plain));
  manager->OpenPanel(other);
  // Nothing steps the engine in this test, so the old panel has to be deactivated inside the
  // OpenPanel call, with no closing state to wait for.
  EXPECT_FALSE(Active(plain));
  manager->CloseCurrentImmediate();
  EXPECT_FALSE(Active(other));
  EXPECT_EQ(manager->OpenPanelNow(), nullptr);
}

TEST_F(PanelStack, WithoutAnEventSystemNothingOpens) {
  ui::Animator* a = Panel("A");
  events->GetObject()->SetActive(false);
  manager->OpenPanel(a);
  EXPECT_FALSE(Active(a));
}

TEST_F(PanelStack, ThePanelNamedInitiallyOpenOpensWhenTheManagerIsEnabled) {
  ui::Animator* a = Panel("A");
  // The manager was enabled in SetUp with no initial panel. It is switched off, given one and
  // switched on again so that its enabling step runs with the field set.
  manager->GetObject()->SetActive(false);
  manager->initiallyOpen = a;
  manager->GetObject()->SetActive(true);
  EXPECT_EQ(manager->OpenPanelNow(), a);
  EXPECT_TRUE(Active(a));
}

}  // namespace
