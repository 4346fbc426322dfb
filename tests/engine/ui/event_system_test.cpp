/*
 * Sends simulated taps, swipes and key presses to widgets on a canvas and checks which one reacts,
 * and how. Input goes in two ways: the driver performs a whole tap or press, at a point or by
 * object path, while events queued on `input` take effect only as frames are stepped, hence the
 * loops that step until the queue is empty. Widgets start out centred on (320, 480), so those left
 * in place overlap and the tests move them apart where that matters. Clicks are logged by object
 * name, which shows both who was hit and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_click_receiver.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

namespace {
struct Clicks {
  std::vector<std::string> log;
  void Count(Button* b) {
    // The handler keeps `this` and the raw button, so the Clicks object must stay where it is and
    // outlive every tap on the button.
    b->onClick.Subscribe([this, b] { log.push_back(b->GetObject()->Name()); });
  }
};
}  // namespace

// Two overlapping buttons, and what lies on top of them decides which one a tap reaches.
TEST_F(UiTest, TapsReachTheTopmostRaycastTarget) {
  Clicks clicks;
  Button* under = CreateButton(root(), "Under", "A", {200, 100});
  Button* over = CreateButton(root(), "Over", "B", {200, 100});
  RectTransform::Of(over->GetObject())->SetAnchoredPosition({50, 0});  // overlaps Under's right half
  clicks.Count(under);
  clicks.Count(over);
  // Under spans x from 220 to 420 and Over from 270 to 470, so 345 lies in both and 240 in Under
  // alone.
  const Vector2 shared{320 + 25, 480};   // inside both
  const Vector2 underOnly{320 - 80, 480};

  driver.TapAt(shared);
  driver.TapAt(underOnly);
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"Over", "Under"}));

  // A picture that is not a raycast target lets the tap through to the button under it...
  Image* decal = CreateImage(root(), "Decal", {400, 200});
  decal->SetRaycastTarget(false);
  clicks.log.clear();
  driver.TapAt(shared);
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"Over"}));
  // ... one that is a target blocks it, and so does a non-interactable button on top.
  decal->SetRaycastTarget(true);
  driver.TapAt(shared);
  decal->GetObject()->SetActive(false);
  over->SetInteractable(false);
  driver.TapAt(shared);
  // Three taps since the log was cleared, one entry: the decal took the second and the disabled
  // button the third.
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"Over"}));
  // A disabled button is still the top hit, which is why it swallows the tap instead of passing it
  // to Under.
  EXPECT_EQ(events->RaycastTop(shared), over->GetObject());
  // A group that does not block raycasts takes its subtree out of hit testing.
  over->GetObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  driver.TapAt(shared);
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"Over", "Under"}));
}

TEST_F(UiTest, HigherSortingOrderCanvasIsHitFirst) {
  Clicks clicks;
  Canvas* overlay = CreateCanvas(scene(), "Overlay");
  Button* top = CreateButton(overlay->GetObject(), "Top", "T", {100, 100});
  Button* bottom = CreateButton(root(), "Bottom", "B", {100, 100});
  clicks.Count(top);
  clicks.Count(bottom);
  // Both buttons cover the tapped point, so the order of the canvases alone picks the winner.
  canvas->SetSortingOrder(5);  // the first canvas now sorts above the overlay
  driver.TapAt({320, 480});
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"Bottom"}));
}

TEST_F(UiTest, ReleasingAwayFromTheButtonIsNoClick) {
  Clicks clicks;
  Button* b = CreateButton(root(), "B", "B", {100, 100});
  clicks.Count(b);
  // The press lands on the button, which spans 270 to 370 in x, and the release far outside it.
  input.Swipe({320, 480}, {600, 900}, 5);
  while (!input.Empty()) Step();
  Step();
  EXPECT_TRUE(clicks.log.empty());
  EXPECT_FALSE(b->IsPressed());
}

TEST_F(UiTest, DriverTapsByPathAndExplainsWhatCoversAWidget) {
  Clicks clicks;
  Object* panel = CreatePanel(root(), "Panel", {500, 500});
  Button* play = CreateButton(panel, "PlayBtn", "PLAY", {200, 80});
  clicks.Count(play);
  ASSERT_TRUE(driver.Tap("Canvas/Panel/PlayBtn")) << driver.LastError();
  EXPECT_EQ(clicks.log.size(), 1u);

  CreatePanel(root(), "Popup", {300, 300});
  // The popup is a later sibling of the panel and its 300 x 300 covers the whole 200 x 80 button.
  EXPECT_FALSE(driver.Tap("Canvas/Panel/PlayBtn"));
  EXPECT_NE(driver.LastError().find("covered by Canvas/Popup"), std::string::npos) << driver.LastError();
  panel->SetActive(false);
  EXPECT_FALSE(driver.Tap("Canvas/Panel/PlayBtn"));
  EXPECT_NE(driver.LastError().find("not shown"), std::string::npos);
  EXPECT_FALSE(driver.Tap("Canvas/Nope"));
  // Press skips the pointer but not the interactable flag.
  panel->SetActive(true);
  // This succeeds although the popup still covers the button.
  EXPECT_TRUE(driver.Press("Canvas/Panel/PlayBtn"));
  play->SetInteractable(false);
  EXPECT_FALSE(driver.Press("Canvas/Panel/PlayBtn"));
  // One click from the first Tap and one from the first Press; the refused attempts added none.
  EXPECT_EQ(clicks.log.size(), 2u);
}

TEST_F(UiTest, ClickReceiverHearsTapsOnItsChildren) {
  Image* card = CreateImage(root(), "Card", {300, 400});
  auto* receiver = card->GetObject()->AddComponent<PointerClickReceiver>();
  CreateImage(card->GetObject(), "Picture", {200, 200});  // a raycast target without a handler
  std::vector<Object*> got;
  receiver->onClick.Subscribe([&](Object* o, const PointerEventData& e) {
    got.push_back(o);
    // The event keeps the object actually hit, while the callback's first argument is the object
    // that holds the receiver.
    EXPECT_EQ(e.pointerPressRaycast->Name(), "Picture");
  });
  driver.TapAt({320, 480});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], card->GetObject());
}

TEST_F(UiTest, SelectionFollowsPressesOnlyWithTheStandaloneModule) {
  Button* a = CreateButton(root(), "A", "A", {100, 100});
  // Moved to x 120 to 220, clear of B at 270 to 370, so each can be tapped alone.
  RectTransform::Of(a->GetObject())->SetAnchoredPosition({-150, 0});
  Button* b = CreateButton(root(), "B", "B", {100, 100});
  events->SetSelectedGameObject(a->GetObject());
  EXPECT_EQ(a->CurrentState(), Selectable::State::Selected);
  driver.TapAt(RectTransform::Of(b->GetObject())->ScreenCenter());
  EXPECT_EQ(events->CurrentSelectedGameObject(), b->GetObject());
  EXPECT_EQ(a->CurrentState(), Selectable::State::Normal);
  // Enter submits the selected button.
  int clicked = 0;
  // Subscribed after the tap on B, so the count holds only what Enter causes.
  b->onClick.Subscribe([&] { ++clicked; });
  input.PressKey(Key::Enter);
  Step(2);
  EXPECT_EQ(clicked, 1);

  events->SetInputModule(InputModuleKind::Touch);
  EXPECT_FALSE(events->IsStandaloneInputModule());
  driver.TapAt({2, 2});  // empty space clears the selection
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
  driver.TapAt(RectTransform::Of(a->GetObject())->ScreenCenter());
  // The tap on A leaves the selection empty: with the touch module a press can clear it but does
  // not set it.
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
}

TEST_F(UiTest, ButtonTintsFollowItsState) {
  Button* b = CreateButton(root(), "B", "B", {100, 100});
  Graphic* g = b->TargetGraphic();
  ASSERT_NE(g, nullptr);
  Step();
  EXPECT_EQ(g->Tint(), b->Colors().normal);
  // Pressed without a release, so the button is still held when its tint is read.
  input.Press({320, 480});
  Step();
  EXPECT_TRUE(b->IsPressed());
  EXPECT_EQ(g->Tint(), b->Colors().pressed);
  input.Release();
  Step();
  // The button's own flag is not touched; the group on its object is enough to disable it.
  b->GetObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
  Step();
  EXPECT_FALSE(b->IsInteractable());
  EXPECT_EQ(g->Tint(), b->Colors().disabled);
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  auto* group = root()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    Toggle* t = CreateToggle(root(), Str("T", i), "Option", {200, 50}, i == 0);
    // Steps of 100 keep the toggles, each 50 high, from overlapping.
    RectTransform::Of(t->GetObject())->SetAnchoredPosition({0, 100.0f * static_cast<float>(i)});
    t->SetGroup(group);
    // Subscribed after the group is set, so only changes from here on are counted; `i` is copied
    // because the loop variable is gone by the time a tap arrives.
    t->onValueChanged.Subscribe([&changes, i](bool) { ++changes[static_cast<std::size_t>(i)]; });
    toggles.push_back(t);
  }
  ASSERT_TRUE(driver.Tap(toggles[2]->GetObject())) << driver.LastError();
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[2]->IsOn());
  // One tap makes two changes: toggle 2 goes on and the group turns toggle 0 off. Toggle 1 was off
  // already and reports nothing.
  EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
  EXPECT_FALSE(toggles[0]->GetGraphic()->Enabled());
  // Tapping the one that is on keeps it on while the group allows no empty choice.
  driver.Tap(toggles[2]->GetObject());
  EXPECT_TRUE(toggles[2]->IsOn());
  group->SetAllowSwitchOff(true);
  driver.Tap(toggles[2]->GetObject());
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, SliderTakesWholeValuesFromThePointer) {
  Slider* s = CreateSlider(root(), "Music", {300, 40}, 0, 1, true);
  std::vector<float> values;
  s->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
  const render::Rect r = RectTransform::Of(s->GetObject())->ScreenRect();
  // Nine tenths of the way along a 0 to 1 slider rounds to the whole value 1.
  driver.TapAt({r.x + r.w * 0.9f, r.y + r.h / 2});
  EXPECT_EQ(s->Value(), 1);
  driver.TapAt({r.x + r.w * 0.9f, r.y + r.h / 2});  // the same value again: no change reported
  input.Swipe({r.x + r.w * 0.8f, r.y + r.h / 2}, {r.x + 2, r.y + r.h / 2}, 4);
  while (!input.Empty()) Step();
  EXPECT_EQ(s->Value(), 0);
  // The swipe starts at 0.8, which still rounds to 1, and ends near 0, so it adds a single change
  // however many steps it takes.
  EXPECT_EQ(values, (std::vector<float>{1, 0}));
  // With whole numbers left on, 0.25 could not be held.
  s->SetWholeNumbers(false);
  s->SetValue(0.25f);
  EXPECT_FLOAT_EQ(s->NormalizedValue(), 0.25f);
  // Out of range on purpose: the value is clamped to the maximum of 1.
  s->SetValue(3);
  EXPECT_FLOAT_EQ(s->Value(), 1);
}

// A button inside a scroll view keeps its tap, but a drag past the threshold scrolls instead.
TEST_F(UiTest, DraggingAListCancelsTheTapOnItsButton) {
  ScrollRect* scroll = CreateScrollView(root(), "List", {400, 300});
  Object* content = scroll->Content()->GetObject();
  Clicks clicks;
  // Ten rows of 80 make at least 800 of content in a view 300 high, which leaves room to scroll.
  for (int i = 0; i < 10; ++i) {
    Button* b = CreateButton(content, Str("Row", i), "Row", {300, 80});
    clicks.Count(b);
  }
  // No frame has run yet, so the layout is forced before the row's screen position is read.
  canvas->ForceUpdate();
  const Vector2 row0 = RectTransform::Of(content->Child(0))->ScreenCenter();
  driver.TapAt(row0);
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"Row0"}));
  const float before = scroll->Content()->AnchoredPosition().y;
  input.Swipe(row0, row0 + Vector2(0, 120), 6);
  while (!input.Empty()) Step();
  // The swipe begins on Row0, yet the count stays at the one click from the tap.
  EXPECT_EQ(clicks.log.size(), 1u);
  // The swipe covers 120; asking for more than 100 leaves some slack for the distance used up
  // before scrolling starts.
  EXPECT_GT(scroll->Content()->AnchoredPosition().y, before + 100);
}
