// The widgets' motion and their layout for the width: a pressed control gives and springs back,
// whatever the time scale; a wide layout takes its place on a canvas wide enough and gives it
// back on a narrow one.
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/press_motion.h"
#include "engine/ui/wide_layout.h"
#include "ui_fixture.h"

namespace {
namespace ui = engine::ui;
using ui_test::UiTest;

TEST_F(UiTest, APressedButtonGivesAndSpringsBackEvenPaused) {
  ui::Button* b = ui::CreateButton(root(), "PlayBtn", "PLAY", {200, 80});
  auto* motion = b->GetObject()->AddComponent<ui::PressMotion>();
  Step();
  engine::Time::SetTimeScale(0);  // a paused game's buttons still move
  input.Press({320, 480});
  Step(12);
  EXPECT_NEAR(motion->Scale(), motion->pressedScale, 0.01f);
  EXPECT_NEAR(b->GetObject()->LocalScale().x, motion->Scale(), 1e-6f);
  input.Release();
  float most = 0;
  for (int i = 0; i < 30; ++i) {
    Step();
    most = std::max(most, motion->Scale());
  }
  EXPECT_GT(most, 1.0f) << "no spring past its size";
  EXPECT_FLOAT_EQ(motion->Scale(), 1);
  EXPECT_FLOAT_EQ(b->GetObject()->LocalScale().x, 1);
  // Hidden while held, shown again at rest.
  input.Press({320, 480});
  Step(3);
  b->GetObject()->SetActive(false);
  EXPECT_FLOAT_EQ(b->GetObject()->LocalScale().x, 1);
  input.Release();
  engine::Time::SetTimeScale(1);
}

TEST_F(UiTest, AWideLayoutHoldsOnlyOnACanvasWideEnoughForTwoColumns) {
  engine::Object* card = ui::CreateUIObject(root(), "Card");
  ui::RectTransform::Of(card)->Place({0.5f, 1}, {300, 100}, {0, -200});
  ui::WideLayout::Add(card, ui::RectPlacement::Placed({0.5f, 1}, {300, 100}, {320, -100}));
  struct Case {
    int w, h;
    float x, y;
  };
  // 1280 x 720 is a 1706-unit canvas, 960 x 720 a 1280-unit one; 1080 x 1920 a phone's 640.
  for (const Case c : {Case{1280, 720, 320, -100}, Case{1080, 1920, 0, -200}, Case{960, 720, 320, -100},
                       Case{900, 720, 0, -200}}) {
    ui_test::UseScreen(c.w, c.h);
    Step();
    EXPECT_EQ(ui::RectTransform::Of(card)->AnchoredPosition(), engine::Vector2(c.x, c.y)) << c.w << "x" << c.h;
  }
  // Enabled again on another canvas, it takes that canvas's place at once.
  card->SetActive(false);
  ui_test::UseScreen(1280, 720);
  card->SetActive(true);
  EXPECT_EQ(ui::RectTransform::Of(card)->AnchoredPosition(), engine::Vector2(320, -100));
  ui_test::UseScreen(640, 960);
}

TEST_F(UiTest, AWideListPutsItsRowsSideBySideOnlyOnAWideCanvas) {
  engine::Object* list = ui::CreateUIObject(root(), "List");
  ui::RectTransform::Of(list)->Place({0.5f, 1}, {1200, 400}, {0, 0});
  auto* group = list->AddComponent<ui::LayoutGroup>();
  group->SetKind(ui::LayoutGroup::Kind::Column);
  group->SetSpacing(10);
  std::vector<engine::Object*> rows;
  for (int i = 0; i < 4; ++i) {
    rows.push_back(ui::CreateUIObject(list, "Row"));
    ui::RectTransform::Of(rows.back())->SetSizeDelta({560, 100});
  }
  ui::WideList::Add(list, {560, 100});
  auto x = [&](int i) { return ui::RectTransform::Of(rows[i])->AnchoredPosition().x; };
  auto y = [&](int i) { return ui::RectTransform::Of(rows[i])->AnchoredPosition().y; };
  ui_test::UseScreen(1280, 720);
  Step();
  EXPECT_EQ(group->GetKind(), ui::LayoutGroup::Kind::Grid);
  EXPECT_FLOAT_EQ(y(0), y(1)) << "the first two rows side by side";
  EXPECT_GT(x(1), x(0) + 560);
  EXPECT_LT(y(2), y(0) - 100);
  // Back on a phone the rows stand in one column again, each under the last.
  ui_test::UseScreen(1080, 1920);
  Step();
  EXPECT_EQ(group->GetKind(), ui::LayoutGroup::Kind::Column);
  for (int i = 1; i < 4; ++i) {
    EXPECT_FLOAT_EQ(x(i), x(0));
    EXPECT_FLOAT_EQ(y(i), y(i - 1) - 110);
  }
  ui_test::UseScreen(640, 960);
}

}  // namespace
