#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

namespace {
// A 400 x 300 list (284 visible inside its 8-unit inset) of ten 80-unit rows, 8 apart, padded 8:
// 888 units of content, 604 of them hidden.
struct ScrollTest : UiTest {
  ScrollRect* scroll = nullptr;
  static constexpr float kHidden = 888 - 284;
  void SetUp() override {
    UiTest::SetUp();
    scroll = CreateScrollView(root(), "List", {400, 300});
    for (int i = 0; i < 10; ++i) CreateImage(scroll->Content()->GetObject(), "Row", {300, 80});
    canvas->ForceUpdate();
  }
  float ContentY() const { return scroll->Content()->AnchoredPosition().y; }
  void Swipe(Vector2 from, Vector2 to, int frames) {
    input.Swipe(from, to, frames);
    while (!input.Empty()) Step();
  }
};
}  // namespace

TEST_F(ScrollTest, NormalizedPositionsMapToTheContentsEnds) {
  EXPECT_FLOAT_EQ(scroll->Content()->Size().y, 888);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);  // the top row at the top
  struct Case {
    float normalized, contentY;
  };
  for (const Case& c : {Case{0, kHidden}, Case{0.5f, kHidden / 2}, Case{1, 0}, Case{0.25f, kHidden * 0.75f}}) {
    scroll->SetVerticalNormalizedPosition(c.normalized);
    EXPECT_NEAR(ContentY(), c.contentY, 0.02f) << c.normalized;
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalized, 1e-4f);
  }
  // Reading back after a drag of the content by hand.
  scroll->Content()->SetAnchoredPosition({0, kHidden * 0.4f});
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.6f, 1e-4f);
}

TEST_F(UiTest, HorizontalListsAndShortContent) {
  ScrollRect* row = CreateScrollView(root(), "Row", {300, 120}, false);
  for (int i = 0; i < 5; ++i) CreateImage(row->Content()->GetObject(), "Cell", {100, 100});
  canvas->ForceUpdate();
  // 5 x 100 + 4 x 8 + 2 x 8 = 548 wide in a 284-wide window.
  EXPECT_NEAR(row->HorizontalNormalizedPosition(), 0, 1e-4f);
  row->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(row->Content()->AnchoredPosition().x, -(548 - 284), 0.02f);
  // Content that fits has nothing to scroll: setting a position leaves it where it is.
  ScrollRect* shortList = CreateScrollView(root(), "Short", {300, 300});
  CreateImage(shortList->Content()->GetObject(), "Only", {100, 50});
  canvas->ForceUpdate();
  shortList->SetVerticalNormalizedPosition(0);
  EXPECT_EQ(shortList->Content()->AnchoredPosition(), Vector2(0));
}

TEST_F(ScrollTest, PulledPastTheEndItGivesLessAndSpringsBack) {
  const Vector2 centre = RectTransform::Of(scroll->GetObject())->ScreenCenter();
  input.Press(centre);
  input.Drag(centre - Vector2(0, 200), 10);  // pull the top of the list down
  while (!input.Empty()) Step();
  const float pulled = ContentY();
  EXPECT_LT(pulled, -20);
  EXPECT_GT(pulled, -200 + 10);  // rubber: less than the finger moved (past the 10 px threshold)
  input.Release();
  Step(60);
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  EXPECT_EQ(scroll->Velocity(), Vector2(0));
}

TEST_F(ScrollTest, AFlickCoastsOnAndSlowsDown) {
  std::vector<Vector2> reported;
  scroll->onValueChanged.Subscribe([&](Vector2 p) { reported.push_back(p); });
  const Vector2 centre = RectTransform::Of(scroll->GetObject())->ScreenCenter();
  Swipe(centre, centre + Vector2(0, 250), 3);
  const float released = ContentY();
  const float v0 = scroll->Velocity().y;
  EXPECT_GT(v0, 100);
  Step(10);
  const float later = ContentY();
  EXPECT_GT(later, released + 10);
  EXPECT_LT(scroll->Velocity().y, v0);
  Step(600);
  EXPECT_NEAR(ContentY(), kHidden, 0.5f);  // coasted past the bottom end and sprang back to it
  EXPECT_EQ(scroll->Velocity(), Vector2(0));
  EXPECT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back().y, 0, 1e-3f);
}

TEST_F(ScrollTest, ClampedListsStopAtTheirEnds) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  const Vector2 centre = RectTransform::Of(scroll->GetObject())->ScreenCenter();
  Swipe(centre, centre - Vector2(0, 200), 10);
  EXPECT_NEAR(ContentY(), 0, 0.01f);
  Swipe(centre, centre + Vector2(0, 900), 10);
  Step(60);
  EXPECT_NEAR(ContentY(), kHidden, 0.01f);
}
