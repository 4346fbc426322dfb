/*
 * Runs UI tweens on the fixture's fixed clock of 60 frames a second, checking them part way, at
 * their end and after their target is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

TEST_F(UiTest, UiTweensMoveWidgetsAndStopWithThem) {
  Image* img = CreateImage(root(), "Img", {100, 100}, "white");
  RectTransform* rect = RectTransform::Of(img->GetObject());
  Text* label = CreateText(root(), "Label", "", 20, {200, 40});
  TweenFade(img, 0, 0.5f).SetEase(Ease::Linear);
  TweenAnchorPos(rect, {100, 0}, 0.5f);
  TweenText(label, "<color=#ff0000>Go</color> now", 0.3f).SetEase(Ease::Linear);
  // 15 frames are 0.25 s: half of the linear fade, and 0.25 / 0.3 of the six visible letters,
  // about five.
  Step(15);
  EXPECT_NEAR(img->Alpha(), 0.5f, 0.05f);
  EXPECT_GT(rect->AnchoredPosition().x, 10);
  EXPECT_GT(label->VisibleText().size(), 0u);  // part way through the letters
  EXPECT_LT(label->VisibleText().size(), 6u);
  Step(30);
  EXPECT_EQ(img->Alpha(), 0);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(100, 0));
  EXPECT_EQ(label->GetText(), "<color=#ff0000>Go</color> now");

  Image* bar = CreateImage(root(), "Bar", {100, 20}, "white");
  Tween fill = TweenFillAmount(bar, 0, 1);
  Step(5);
  // The fill needs 60 frames and has run 5, so only the destruction can have ended it.
  bar->GetObject()->Destroy();
  Step(5);
  EXPECT_FALSE(fill.IsActive());
}
