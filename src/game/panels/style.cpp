/*
 * Builds the shared look of the game's screens: two nine-sliced plates painted by code, and
 * helpers that assemble buttons, texts, icons, panels and dialogs from the engine's UI parts. The
 * Make functions create objects under a given parent, set their fixed looks and return the part a
 * caller goes on with. Placement comes in two layers: the RectTransform holds the ordinary one,
 * and the wide helpers register a second one with WideLayout. Several wide helpers start from the
 * rectangle as it stands, so call them once the ordinary placement is final.
 */
#include "game/panels/style.h"

#include "engine/core/object.h"
#include "engine/render/paint.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/press_motion.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sdf_painter.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/wide_layout.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace game::style {
namespace {
using engine::Color;
using engine::Object;
using engine::Vector2;
namespace ui = engine::ui;
namespace sdf = engine::ui::sdf;

// Sprites are painted at two pixels a design unit; the painter's square spans -1..1 over the
// picture, so for a 128-pixel picture one painter unit is 32 design units.
constexpr float kPainterUnitsPerDesignUnit = 1.0f / 32.0f;
constexpr float kRadius = kCornerRadius * kPainterUnitsPerDesignUnit;
// At two pixels a design unit this is 26 units a side, and 128 - 2 x 52 = 24 pixels are left in
// the middle to stretch. A corner radius that outgrows the border would be distorted on large
// panels.
constexpr float kSlice = 52;  // pixels kept unstretched at each side: the radius and the rim

// The panel frame: a light rim around a dark fill that lightens towards the top.
void Frame(ui::SdfPainter& p) {
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.98f, 0.98f}, kRadius); }, Color::Hex(0x8fb3ff));
  // The fill is 0.06 smaller on every side and its radius shrinks by the same amount, so the rim
  // keeps an even width of about two design units round the corners.
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.92f, 0.92f}, kRadius - 0.06f); },
         [](Vector2 q) {
           return engine::render::paint::Mix(Color::Hex(0x141f3a, 0.97f), Color::Hex(0x25385f, 0.97f), (q.y + 1) * 0.5f);
         });
}

// A flat white plate with the same corners, to tint.
void Card(ui::SdfPainter& p) {
  p.Fill([](Vector2 q) { return sdf::Box(q, {0, 0}, {0.98f, 0.98f}, kRadius); }, Color::White());
}

// Runs while the program loads, so both names are known before a screen asks for them. It relies
// on kRadius and kSlice being compile-time constants, which are ready whatever the order of
// initialisers.
[[maybe_unused]] const bool kSpritesDefined = [] {
  // Pictures of code alone: the disk cache's own key tells one build from another.
  ui::Sprites::Define("hf_frame", 128, 128, Frame, {kSlice, kSlice, kSlice, kSlice}, "game hf_frame");
  ui::Sprites::Define("hf_card", 128, 128, Card, {kSlice, kSlice, kSlice, kSlice}, "game hf_card");
  return true;
}();

Vector2 DefaultSize(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary: return {360, 96};
    case ButtonKind::Secondary: return {300, kButtonHeight - 8};
    case ButtonKind::Close: return {kCloseSize, kCloseSize};
    case ButtonKind::Icon: return {88, 88};
  }
  // Reached just for a value outside the enumeration; the switch has no default, so the compiler
  // can warn when a new kind is left out.
  return {300, kButtonHeight};
}

// The disc is both the button's graphic and the part that takes the taps. Rim and icon are its
// children with raycasts off, so a tap on either still lands on the disc.
ui::Button* RoundButton(Object* parent, std::string name, Color color, Vector2 size, std::string_view icon) {
  ui::Image* disc = ui::CreateImage(parent, std::move(name), size, "circle", color);
  auto* button = disc->GetObject()->AddComponent<ui::Button>();
  button->SetTargetGraphic(disc);
  disc->GetObject()->AddComponent<ui::PressMotion>();
  // A darker ring keeps the disc readable on any panel.
  ui::Image* rim = ui::CreateImage(disc->GetObject(), "Rim", size, "ring", Color(0, 0, 0, 0.25f));
  rim->SetRaycastTarget(false);
  // The icon is sized from the width alone: 88 gives about 49, so a round button is expected to be
  // as high as it is wide.
  ui::Image* picture = MakeIcon(disc->GetObject(), "Icon", icon, size.x * 0.56f);
  picture->SetRaycastTarget(false);
  return button;
}
}  // namespace

// MakeButton names its colours itself and does not ask here, so a kind's colour has to be changed
// in both places.
Color KindColor(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary: return kPrimary;
    case ButtonKind::Secondary: return kSecondary;
    case ButtonKind::Close: return kClose;
    case ButtonKind::Icon: return kSecondary;
  }
  return kSecondary;
}

// Lays two layers: a stretched one that fills the canvas, and over it the design column, whose
// sides leave the first one visible as bars. The design object is returned, and a screen's content
// belongs under it.
Object* MakeScreen(Object* canvas, Color backdrop) {
  ui::Image* bars = ui::CreateImage(canvas, "Backdrop", {0, 0}, "white", kNavyDeep);
  ui::RectTransform::Of(bars->GetObject())->Stretch();
  bars->SetRaycastTarget(false);
  ui::Image* design = ui::CreateImage(canvas, "Design", {0, 0}, "white", backdrop);
  PlaceInColumn(design->GetObject());
  // Wide enough for two columns, the menus spread over the width: so does the backdrop.
  ui::WideLayout::Add(design->GetObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  design->SetRaycastTarget(false);
  return design->GetObject();
}

void PlaceInColumn(Object* o) {
  ui::RectTransform* r = ui::RectTransform::Of(o);
  // Both x anchors are at the middle, so the width is the size given; the y anchors span the
  // parent, so a height of 0 means exactly the parent's height.
  r->SetAnchors({0.5f, 0}, {0.5f, 1});
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta({engine::ui::Canvas::kDesignWidth, 0});
  r->SetAnchoredPosition({0, 0});
}

void PlaceWide(Object* o, Vector2 anchor, Vector2 size, Vector2 at) {
  ui::WideLayout::Add(o, ui::RectPlacement::Placed(anchor, size, at));
}

// Copies the placement `o` has at this moment and registers the moved copy for the wide layout.
// The RectTransform itself is not written to here, and later changes to it do not reach the copy.
void ShiftWide(Object* o, Vector2 by, Vector2 size) {
  ui::RectPlacement wide = ui::RectPlacement::Of(*ui::RectTransform::Of(o));
  wide.anchoredPosition += by;
  // The size counts only if both sides are positive: {500, 0} moves the object and keeps its old
  // size.
  if (size.x > 0 && size.y > 0) wide.sizeDelta = size;
  ui::WideLayout::Add(o, wide);
}

void WideCard(Object* frame, Vector2 size, Vector2 textBy, Vector2 buttonsBy) {
  // Looks at direct children only, as they are now; anything added to the frame later is not
  // shifted.
  for (Object* o : frame->Children()) {
    // Skipped by exact name: a close button hangs on the frame's corner and follows it when the
    // frame widens. One created under another name would be moved with the buttons.
    if (o->Name() == "CloseBtn") continue;
    ShiftWide(o, o->GetComponent<ui::Button>() ? buttonsBy : textBy);
  }
  ShiftWide(frame, {0, 0}, size);
}

void WidenColumn(Object* panel) {
  ui::WideLayout::Add(panel, ui::RectPlacement::Column(ui::WideLayout::kWideWidth));
}

void WidenList(ui::ScrollRect* scroll, Vector2 row, float wideHeight) {
  // The view's frame and the content's padding each take 8 on both sides, and 8 stand between
  // the two rows.
  Object* view = scroll->GetObject();
  ui::RectPlacement wide = ui::RectPlacement::Of(*ui::RectTransform::Of(view));
  // Adds 8 + 32 + 12 = 52 to the two rows, so rows 400 wide make a view 852 wide. The same row
  // size goes to the list below, so that view and rows agree.
  wide.sizeDelta.x = 2 * row.x + 8 + 4 * 8 + 12;
  if (wideHeight > 0) wide.sizeDelta.y = wideHeight;
  ui::WideLayout::Add(view, wide);
  ui::WideList::Add(scroll->Content()->GetObject(), row);
}

Object* MakeMoneyBarSlot(Object* parent) {
  Object* slot = ui::CreateUIObject(parent, "MoneyBar");
  ui::RectTransform::Of(slot)->Place({0.5f, 1}, {engine::ui::Canvas::kDesignWidth, kMoneyBarHeight});
  return slot;
}

ui::Button* MakeButton(Object* parent, std::string name, ButtonKind kind, std::string label, Vector2 size) {
  // If either side is missing the whole size is replaced, so {400, 0} gives a primary button of
  // 360 by 96, not one 400 wide.
  if (size.x <= 0 || size.y <= 0) size = DefaultSize(kind);
  switch (kind) {
    case ButtonKind::Close: return RoundButton(parent, std::move(name), kClose, size, "cross");
    // For this kind the label is the name of a sprite, not a text; for Close it is ignored and the
    // cross is used.
    case ButtonKind::Icon: return RoundButton(parent, std::move(name), kSecondary, size, label);
    // The default height of 96 gets the larger letters, while one made 90 high gets the ordinary
    // size.
    case ButtonKind::Primary:
      // The big call to action speaks louder; a primary beside another button matches it.
      return MakeColorButton(parent, std::move(name), std::move(label), kPrimary, size,
                             size.y >= 96 ? kButtonSize + 8 : kButtonSize);
    case ButtonKind::Secondary:
      return MakeColorButton(parent, std::move(name), std::move(label), kSecondary, size, kButtonSize);
  }
  return nullptr;
}

ui::Button* MakeColorButton(Object* parent, std::string name, std::string label, Color color, Vector2 size,
                            int fontSize) {
  ui::Button* button = ui::CreateButton(parent, std::move(name), std::move(label), size, color, fontSize);
  // Every button of the game gives under the finger.
  button->GetObject()->AddComponent<ui::PressMotion>();
  return button;
}

ui::Button* MakeCloseButton(Object* frame, std::string name) {
  ui::Button* close = MakeButton(frame, std::move(name), ButtonKind::Close);
  // Hangs on the top right corner, moved out by 0.3 of its size, so it juts over the frame. A
  // frame that clips its children would cut it off.
  ui::RectTransform::Of(close->GetObject())->Place({1, 1}, {kCloseSize, kCloseSize}, {kCloseSize * 0.3f, kCloseSize * 0.3f});
  return close;
}

ui::Image* MakeFrame(Object* parent, std::string name, Vector2 size) {
  return ui::CreateImage(parent, std::move(name), size, "hf_frame");
}

ui::Image* MakeCard(Object* parent, std::string name, Vector2 size, Color color) {
  return ui::CreateImage(parent, std::move(name), size, "hf_card", color);
}

ui::Text* MakeTitle(Object* parent, std::string name, std::string text, Vector2 size, int fontSize, Color color) {
  ui::Text* t = ui::CreateText(parent, std::move(name), std::move(text), fontSize, size, color, true);
  t->SetShadow(Color(0, 0, 0, 0.4f), {0, -3});
  // A long title shrinks to fit, down to half the size asked for; the division drops fractions, so
  // 45 gives 22.
  t->SetBestFit(true, fontSize / 2, fontSize);
  t->SetRaycastTarget(false);
  return t;
}

ui::Text* MakeBody(Object* parent, std::string name, std::string text, Vector2 size, int fontSize, Color color) {
  ui::Text* t = ui::CreateText(parent, std::move(name), std::move(text), fontSize, size, color);
  t->SetLineSpacing(1.1f);
  // Multiplies before dividing: 28 gives 56 / 3 = 18, whereas 2 / 3 on its own would be 0 in whole
  // numbers.
  t->SetBestFit(true, fontSize * 2 / 3, fontSize);
  t->SetRaycastTarget(false);
  return t;
}

ui::Image* MakeIcon(Object* parent, std::string name, std::string_view sprite, float size, Color tint) {
  ui::Image* icon = ui::CreateImage(parent, std::move(name), {size, size}, sprite, tint);
  // The box is square, so a picture of another shape is fitted inside it rather than stretched.
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  return icon;
}

ui::Animator* MakePanelAnimator(Object* panel) {
  auto* animator = panel->AddComponent<ui::Animator>();
  // PanelManager plays a closing animation only for an animator with a controller; without one the
  // panel would open and close at once.
  animator->SetController(ui::AnimatorController::Panel(0.25f));
  return animator;
}

ui::Animator* MakeMainPanel(Object* parent, std::string name) {
  Object* panel = ui::CreateUIObject(parent, std::move(name));
  PlaceInColumn(panel);
  ui::Animator* animator = MakePanelAnimator(panel);
  // Panels start hidden and are shown through the returned animator. PanelManager's OpenSubPanel
  // ignores an object that is already active, so a panel left on here could not be opened that
  // way.
  panel->SetActive(false);
  return animator;
}

ui::Animator* MakeHudPanel(Object* parent, std::string name) {
  ui::Animator* animator = MakeMainPanel(parent, std::move(name));
  // Replaces the column placement that MakeMainPanel has just set, so it must come after that
  // call.
  ui::RectTransform::Of(animator->GetObject())->Stretch();
  return animator;
}

// Returns the scrim, not the frame; the dialog's content goes under its child "Frame". Unlike
// MakeMainPanel it adds no animator and leaves the object active, so both are up to the caller.
Object* MakeDialogBase(Object* parent, std::string name, Vector2 frameSize) {
  ui::Image* scrim = ui::CreateImage(parent, std::move(name), {0, 0}, "white", kScrim);
  ui::RectTransform::Of(scrim->GetObject())->Stretch();
  MakeFrame(scrim->GetObject(), "Frame", frameSize);
  return scrim->GetObject();
}

}  // namespace game::style
