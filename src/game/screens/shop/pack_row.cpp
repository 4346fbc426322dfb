/*
 * Lays out the widgets common to pack rows and returns bare pointers to them, leaving the amounts
 * empty for the caller to fill. StrikeThrough then keeps the line over the old amount as long as
 * its text, whenever that text changes.
 */
#include "game/screens/shop/pack_row.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/panels/style.h"

namespace game {
namespace ui = engine::ui;

constexpr engine::Vector2 kRowSize = PackRow::kSize;

namespace {
// The line through the old count, as long as the count is wide, whatever its digits.
class StrikeThrough : public engine::Component {
 public:
  void LateUpdate() override {
    engine::Object* o = GetObject();
    auto* text = o->Parent() ? o->Parent()->GetComponent<ui::Text>() : nullptr;
    if (!text) return;
    // The width is the text's own, not that of its 140 wide box. Make places the line at x -4, so
    // a count 60 wide gets a line of 68, from -4 to 64.
    const float width = text->Layout().size.x + 8;
    auto* rect = ui::RectTransform::Of(o);
    // Resized only when the width differs, so a settled row is left alone.
    if (rect->SizeDelta().x != width) rect->SetSizeDelta({width, 3});
  }
};
}  // namespace

// The pointers own nothing; a caller that keeps them should hold them in Refs, as PurchaseItem
// does.
PackRow PackRow::Make(engine::Object* row, const std::string& buyLabel) {
  ui::RectTransform::Of(row)->SetSizeDelta(kRowSize);
  ui::Image* card = style::MakeCard(row, "Card", kRowSize);
  engine::Object* c = card->GetObject();
  PackRow r{};
  r.image = style::MakeIcon(c, "Image", "coin", 72);
  ui::RectTransform::Of(r.image->GetObject())->Place({0, 0.5f}, {72, 72}, {20, 0});
  r.nowCount = style::MakeTitle(c, "NowCount", "", {220, 48}, style::kHeadingSize - 8, style::kGold);
  r.nowCount->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::RectTransform::Of(r.nowCount->GetObject())->Place({0, 0.5f}, {220, 48}, {108, 14});
  r.oldCount = style::MakeBody(c, "OldCount", "", {140, 30}, style::kSmallSize, style::kTextDim);
  r.oldCount->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::RectTransform::Of(r.oldCount->GetObject())->Place({0, 0.5f}, {140, 30}, {108, -26});
  // The line must be a child of the old count: StrikeThrough measures its parent's text, and
  // hiding the count hides the line too.
  ui::Image* strike = ui::CreateImage(r.oldCount->GetObject(), "Strike", {90, 3}, {}, style::kClose);
  ui::RectTransform::Of(strike->GetObject())->Place({0, 0.5f}, {90, 3}, {-4, 0});
  strike->GetObject()->AddComponent<StrikeThrough>();
  strike->SetRaycastTarget(false);
  r.add = style::MakeTitle(c, "Add", "", {100, 34}, style::kSmallSize + 2, style::kPrimary);
  ui::RectTransform::Of(r.add->GetObject())->Place({0, 0.5f}, {100, 34}, {250, -26});
  r.buy = style::MakeColorButton(c, "BuyBtn", buyLabel, style::kPrimary, {170, 72}, style::kButtonSize - 4);
  ui::RectTransform::Of(r.buy->GetObject())->Place({1, 0.5f}, {170, 72}, {-18, 0});
  return r;
}

}  // namespace game
