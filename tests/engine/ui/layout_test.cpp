/*
 * Checks where widgets land on screen and in what order they are drawn. UiTest starts on a 640 x
 * 960 screen, where the canvas scale is 1, so design units equal pixels until a test calls
 * UseScreen. The tests read rects back without stepping a frame, so these must be current as soon
 * as they are read, while child stacking and the draw list are asked for explicitly through
 * Rebuild and Collect. Screen y grows upwards from the bottom left.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;
using ui_test::UseScreen;

namespace {
// EXPECT rather than ASSERT, so one failure shows all the wrong sides of a rect; what names the
// widget.
void ExpectRect(const render::Rect& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.x, x, 0.01f) << what;
  EXPECT_NEAR(r.y, y, 0.01f) << what;
  EXPECT_NEAR(r.w, w, 0.01f) << what;
  EXPECT_NEAR(r.h, h, 0.01f) << what;
}
}  // namespace

// One scene kept while the screen changes under it: anchored widgets follow their anchors and
// keep their design sizes times the scale.
TEST_F(UiTest, LayoutFollowsTheScreenAtThreeSizes) {
  auto* corner = CreateImage(root(), "Corner", {100, 50});
  // Place puts the pivot on the anchor too, so the offset runs from the screen corner to the
  // widget's own top-right corner. Its left edge is then at -20 - 100 = -120 units.
  RectTransform::Of(corner->GetObject())->Place({1, 1}, {100, 50}, {-20, -30});
  auto* bar = CreateImage(root(), "Bar", {0, 0});
  RectTransform* barRect = RectTransform::Of(bar->GetObject());
  barRect->SetAnchors({0, 0}, {1, 0});
  barRect->SetPivot({0.5f, 0});
  // Where the anchors are apart, the size delta is added to their span: -40 leaves a margin of 20
  // at both ends. Vertically the anchors meet, so 80 is the height itself.
  barRect->SetSizeDelta({-40, 80});
  barRect->SetAnchoredPosition({0, 10});
  auto* panel = CreateImage(root(), "Panel", {400, 300});  // centred
  auto* inner = CreateImage(panel->GetObject(), "Inner", {0, 0});
  RectTransform::Of(inner->GetObject())->Stretch({10, 20}, {30, 40});

  struct Case {
    int w, h;
    float scale;
    Vector2 canvasSize;
  };
  // The scale is the smaller of width / 640 and height / 960, so the design area fits. For 1536 x
  // 2048 these are 2.4 and 2.133: height wins, and the canvas becomes 1536 / 2.133 = 720 units
  // wide.
  const Case cases[] = {
      {540, 960, 540.0f / 640.0f, {640, 960 / (540.0f / 640.0f)}},      // phone, 16:9: width matched
      {1080, 2340, 1080.0f / 640.0f, {640, 2340 / (1080.0f / 640.0f)}},  // tall phone: width matched
      {1536, 2048, 2048.0f / 960.0f, {1536 / (2048.0f / 960.0f), 960}},  // tablet, 3:4: height matched
  };
  for (const Case& c : cases) {
    UseScreen(c.w, c.h);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const float s = c.scale;
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    EXPECT_NEAR(canvas->ScaleFactor(), s, 1e-5f);
    EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 0.01f);
    ExpectRect(RectTransform::Of(corner->GetObject())->ScreenRect(), W - 120 * s, H - 80 * s, 100 * s, 50 * s, "corner");
    ExpectRect(barRect->ScreenRect(), 20 * s, 10 * s, W - 40 * s, 80 * s, "bar");
    const float px = W / 2 - 200 * s, py = H / 2 - 150 * s;
    ExpectRect(RectTransform::Of(panel->GetObject())->ScreenRect(), px, py, 400 * s, 300 * s, "panel");
    // Stretch takes left and bottom insets, then right and top: 400 - 10 - 30 = 360 and 300 - 20 -
    // 40 = 240.
    ExpectRect(RectTransform::Of(inner->GetObject())->ScreenRect(), px + 10 * s, py + 20 * s, 360 * s, 240 * s, "inner");
    EXPECT_EQ(RectTransform::Of(corner->GetObject())->AnchoredPosition(), Vector2(-20, -30));
  }
}

TEST_F(UiTest, ScreenPointsMapThroughScaleAndRotation) {
  Object* parent = CreateUIObject(root(), "Parent");
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalEulerAngles({0, 0, 30});
  Object* child = CreateUIObject(parent, "Child");
  RectTransform* r = RectTransform::Of(child);
  r->SetSizeDelta({100, 20});
  r->SetAnchoredPosition({40, 0});

  const Vector2 local{12.5f, -7};
  Vector2 back;
  ASSERT_TRUE(r->ScreenToLocal(r->LocalToScreen(local), back));
  EXPECT_NEAR(back.x, local.x, 1e-3f);
  EXPECT_NEAR(back.y, local.y, 1e-3f);
  // The child's centre is 80 pixels from the screen centre along the parent's turned x axis.
  const Vector2 centre = r->ScreenCenter();
  // The child's offset of 40 is doubled by the parent's scale, which puts the centre near (389.3,
  // 520).
  EXPECT_NEAR(centre.x, 320 + 80 * std::cos(30 * math::kDeg2Rad), 1e-3f);
  EXPECT_NEAR(centre.y, 480 + 80 * std::sin(30 * math::kDeg2Rad), 1e-3f);
  // A corner of the axis-aligned box around the turned rect lies outside the rect itself.
  const render::Rect box = r->ScreenRect();
  EXPECT_TRUE(r->ContainsScreenPoint(centre));
  // The turned rect is 200 x 40 pixels, but its box is about 193 x 135. This point lies some 116
  // pixels from the centre along the long side, past the half width of 100, so testing the box
  // alone would give a false hit.
  EXPECT_FALSE(r->ContainsScreenPoint({box.x + 1, box.y + 1}));
  // Edge-on (a card flipped by 90 degrees about y) has no inside at all.
  child->SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(r->ContainsScreenPoint(centre));
}

TEST_F(UiTest, MovingTheObjectMovesItsAnchoredPosition) {
  Object* o = CreateUIObject(root(), "Mover");
  RectTransform* r = RectTransform::Of(o);
  r->Place({0, 1}, {50, 50}, {30, -40});  // top-left corner
  const Vector3 before = o->LocalPosition();
  o->SetLocalPosition(before + Vector3(5, -6, 0));  // what a position tween does
  // The move must be carried into the anchored position, 30 + 5 and -40 - 6, or the next layout
  // would undo it.
  EXPECT_EQ(r->AnchoredPosition(), Vector2(35, -46));
  // The screen changes; the widget keeps its place relative to its corner.
  UseScreen(1080, 2340);
  const float s = canvas->ScaleFactor();
  const render::Rect rect = r->ScreenRect();
  EXPECT_NEAR(rect.x, 35 * s, 0.01f);
  // With y upwards, y + h is the top edge, which stays 46 units below the top of the screen.
  EXPECT_NEAR(rect.y + rect.h, 2340 - 46 * s, 0.01f);
}

TEST_F(UiTest, OffsetsAndSizesOfStretchedRects) {
  Object* o = CreateUIObject(root(), "Stretch");
  RectTransform* r = RectTransform::Of(o);
  r->Stretch();
  r->SetOffsetMin({10, 20});
  r->SetOffsetMax({-30, -40});
  // 640 - 10 - 30 and 960 - 20 - 40: setting the second offset must not disturb the first.
  EXPECT_EQ(r->Size(), Vector2(600, 900));
  EXPECT_EQ(r->OffsetMin(), Vector2(10, 20));
  EXPECT_EQ(r->OffsetMax(), Vector2(-30, -40));
  r->SetSizeWithCurrentAnchors(Axis::Horizontal, 200);
  EXPECT_FLOAT_EQ(r->Size().x, 200);
  // The delta is the wanted size less the anchor span, 200 - 640.
  EXPECT_FLOAT_EQ(r->SizeDelta().x, -440);
}

TEST_F(UiTest, ColumnLayoutStacksFromTheTopAndFitsItsContent) {
  Object* list = CreateUIObject(root(), "List");
  RectTransform::Of(list)->Place({0.5f, 1}, {300, 10});
  auto* layout = list->AddComponent<LayoutGroup>();
  layout->SetSpacing(10);
  layout->SetPadding(5, 5, 20, 30);
  layout->SetFitContent(true);
  for (int i = 0; i < 3; ++i) CreateUIObject(list, "Row")->GetComponent<RectTransform>()->SetSizeDelta({100, 40 + 10.0f * i});
  Object* hidden = CreateUIObject(list, "Hidden");
  // An inactive child must add neither its height nor a gap to the sum below, which comes to 220.
  hidden->SetActive(false);
  layout->Rebuild();
  EXPECT_FLOAT_EQ(RectTransform::Of(list)->Size().y, 20 + 40 + 10 + 50 + 10 + 60 + 30);
  // Each top is the one before less that row's height and the gap: -20 - 40 - 10 = -70, then -70 -
  // 50 - 10 = -130.
  const float tops[] = {-20, -70, -130};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RectTransform::Of(list->Child(i))->AnchoredPosition(), Vector2(0, tops[i])) << i;
}

TEST_F(UiTest, DrawOrderFollowsTheHierarchyWithGroupAlphaAndMasks) {
  auto* back = CreateImage(root(), "Back", {100, 100}, {}, Color::Red());
  auto* backChild = CreateImage(back->GetObject(), "BackChild", {50, 50}, {}, Color::Green());
  auto* front = CreateImage(root(), "Front", {100, 100}, {}, Color::Blue());
  auto* off = CreateImage(root(), "Off", {100, 100}, {}, Color::White());
  off->GetObject()->SetActive(false);
  front->GetObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  back->GetObject()->AddComponent<RectMask>();
  (void)backChild;

  render::DrawList2D list;
  render::Overlay2D::Collect(list);
  ASSERT_EQ(list.vertices.size(), 12u);  // three quads; the inactive one draws nothing
  // A quad takes four vertices, so 0, 4 and 8 begin the three quads: a parent, then its child,
  // then the next sibling.
  EXPECT_EQ(list.vertices[0].color, Color::Red());
  EXPECT_EQ(list.vertices[4].color, Color::Green());
  EXPECT_EQ(list.vertices[8].color, Color::Blue().WithAlpha(0.5f));
  // The mask clips its own subtree only.
  ASSERT_GE(list.commands.size(), 2u);
  const render::Rect maskRect = RectTransform::Of(back->GetObject())->ScreenRect();
  EXPECT_GT(list.commands[0].clip.w, 0);
  EXPECT_FLOAT_EQ(list.commands[0].clip.x, maskRect.x);
  // A clip width of zero or less means no clipping; the last command belongs to Front, outside the
  // mask.
  EXPECT_LE(list.commands.back().clip.w, 0);
}
