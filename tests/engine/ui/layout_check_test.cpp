// The layout check on small canvases: each kind of fault found and named, and what is not one
// (texts apart, a text under a layer over it, an allowed pair) left alone.
#include "engine/ui/layout_check.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui_fixture.h"

namespace {
namespace ui = engine::ui;
using LayoutCheckTest = ui_test::UiTest;

ui::Text* At(engine::Object* parent, const char* name, const char* text, engine::Vector2 size, engine::Vector2 at) {
  ui::Text* t = ui::CreateText(parent, name, text, 40, size);
  ui::RectTransform::Of(t->GetObject())->Place({0.5f, 0.5f}, size, at);
  return t;
}

TEST_F(LayoutCheckTest, FindsOverlapsAndTextsOutOfTheirBoxes) {
  At(root(), "Name", "PLAYER ONE", {300, 50}, {0, 100});
  At(root(), "Score", "1234", {300, 50}, {0, 80});       // 20 units under the name: ink on ink
  At(root(), "Apart", "APART", {300, 50}, {0, -200});
  At(root(), "Squeezed", "A LONG LABEL", {60, 50}, {0, -350});  // no wrap room: runs out
  ui::RectTransform::Of(At(root(), "Off", "OFF", {200, 50}, {0, 0})->GetObject())->Place({1, 0.5f}, {200, 50}, {150, 0});
  ui::Text* squeezed = ui::UiDriver::Find("Canvas/Squeezed")->GetComponent<ui::Text>();
  squeezed->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
  Step();
  const auto faults = ui::CheckLayout(scene().Roots());
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  ASSERT_EQ(faults.size(), 3u) << all;
  EXPECT_NE(all.find("overlap: Canvas/Name \"PLAYER ONE\" and Canvas/Score \"1234\""), std::string::npos) << all;
  EXPECT_NE(all.find("out of its box: Canvas/Squeezed"), std::string::npos) << all;
  EXPECT_NE(all.find("out of the canvas: Canvas/Off"), std::string::npos) << all;

  // An allowed pair, a text free of its box by rule, and two on each other under a layer drawn
  // over them.
  ui::LayoutRules rules;
  rules.allowed = {{"Score", "Name"}};
  rules.unboxed = {"Squeezed"};
  ui::RectTransform::Of(ui::UiDriver::Find("Canvas/Off"))->Place({0.5f, 0.5f}, {200, 50}, {0, -190});
  ui::Image* scrim = ui::CreateImage(root(), "Scrim", {400, 200});
  ui::RectTransform::Of(scrim->GetObject())->Place({0.5f, 0.5f}, {400, 200}, {0, -200});
  Step();
  EXPECT_TRUE(ui::CheckLayout(scene().Roots(), rules).empty());
  scrim->GetObject()->SetActive(false);
  const auto under = ui::CheckLayout(scene().Roots(), rules);
  ASSERT_EQ(under.size(), 1u) << under[0] << "\n" << under.back();
  EXPECT_EQ(under[0], "overlap: Canvas/Apart \"APART\" and Canvas/Off \"OFF\"");
}

TEST_F(LayoutCheckTest, NamesATextWithACharacterNoFaceHas) {
  engine::ui::Font::SetFallbacks({});
  At(root(), "Title", "关卡", {300, 50}, {0, 100});
  At(root(), "Fine", "STAGE", {300, 50}, {0, -100});
  Step();
  const auto faults = ui::CheckLayout(scene().Roots());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "missing glyph 关 (U+5173): Canvas/Title \"关卡\"");
}

TEST_F(LayoutCheckTest, ATextUnderALayerWhereTheyMeetIsNoOverlap) {
  // A button's label, a toast's frame over its right half, the toast's message on the frame
  // across that half: the label is hidden where the message is.
  At(root(), "Label", "TOURNAMENT", {300, 50}, {0, 0});
  ui::Image* toast = ui::CreateImage(root(), "Toast", {300, 120});
  ui::RectTransform::Of(toast->GetObject())->Place({0.5f, 0.5f}, {300, 120}, {160, 0});
  At(toast->GetObject(), "Message", "NOT ENOUGH", {290, 50}, {0, 0});
  Step();
  const auto hidden = ui::CheckLayout(scene().Roots());
  EXPECT_TRUE(hidden.empty()) << hidden.front();
  // A frame that does not reach where they meet hides nothing.
  ui::RectTransform::Of(toast->GetObject())->Place({0.5f, 0.5f}, {300, 120}, {160, 200});
  ui::RectTransform::Of(ui::UiDriver::Find("Canvas/Toast/Message"))->Place({0.5f, 0.5f}, {290, 50}, {0, -200});
  Step();
  const auto shown = ui::CheckLayout(scene().Roots());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "overlap: Canvas/Label \"TOURNAMENT\" and Canvas/Toast/Message \"NOT ENOUGH\"");
}

}  // namespace
