/*
 * Walks the object tree under each enabled canvas depth-first and flattens it into UiWidget
 * records, which Text() prints one a line. Widgets() refreshes each root that CanvasRoots() finds,
 * then Walk appends a parent before its children, so order and depth together are enough to
 * rebuild the tree. Nothing is kept between calls: each call reads the scenes anew.
 */
#include "engine/app/ui_dump.h"

#include "engine/app/script.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/rich_text.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_driver.h"

namespace engine {
namespace {
using ui::UiDriver;

// The first match wins, so the order of the tests is the rule: a button that also carries an Image
// reads as "Button", since controls are tested before Text and Image.
std::string KindOf(const Object* o) {
  if (o->GetComponent<ui::Button>()) return "Button";
  if (auto* t = o->GetComponent<ui::Toggle>()) return t->IsOn() ? "Toggle on" : "Toggle off";
  if (auto* s = o->GetComponent<ui::Slider>()) return Str("Slider ", s->Value());
  if (auto* f = o->GetComponent<ui::TextField>()) return f->Focused() ? "TextField focused" : "TextField";
  if (o->GetComponent<ui::ScrollRect>()) return "ScrollRect";
  if (o->GetComponent<ui::Canvas>()) return "Canvas";
  if (o->GetComponent<ui::Text>()) return "Text";
  if (o->GetComponent<ui::Image>()) return "Image";
  return "Rect";
}

// Searches parent first, then children in order. An inactive object ends its branch, while a
// disabled Text is only passed over and its children are still searched.
const ui::Text* FirstShownText(const Object* o) {
  if (!o->ActiveSelf()) return nullptr;
  if (auto* t = o->GetComponent<ui::Text>(); t && t->Enabled()) return t;
  for (const Object* c : o->Children())
    if (const ui::Text* t = FirstShownText(c)) return t;
  return nullptr;
}

void Walk(Object* o, int depth, std::vector<UiWidget>& out) {
  // Returning here drops the whole subtree, so an active child below an object without a
  // RectTransform is not listed either.
  if (!o->ActiveSelf() || o->IsDestroyed() || !o->GetComponent<ui::RectTransform>()) return;
  UiWidget w;
  w.path = o->Path();
  w.kind = KindOf(o);
  w.depth = depth;
  w.object = o;
  // A container's text would be its first label's; only labels and controls read as one.
  if (w.kind == "Text" || UiDriver::HandlesTaps(o)) UiDump::ReadText(o, w.text);
  Vector2 at;
  std::string why;
  // A canvas root, at depth 0, never counts as tappable. CanTap runs only for objects that handle
  // taps, and its point and reason are dropped.
  w.tappable = depth > 0 && UiDriver::HandlesTaps(o) && UiDriver::CanTap(o, at, why);
  out.push_back(std::move(w));
  for (Object* c : o->Children()) Walk(c, depth + 1, out);
}

}  // namespace

std::vector<Object*> UiDump::CanvasRoots() {
  std::vector<Object*> roots;
  for (Scene* scene : SceneManager::Get().Scenes())
    for (Object* o : scene->Roots())
      if (o->ActiveSelf() && !o->IsDestroyed())
        if (auto* c = o->GetComponent<ui::Canvas>(); c && c->Enabled()) roots.push_back(o);
  return roots;
}

std::vector<UiWidget> UiDump::Widgets() {
  std::vector<UiWidget> out;
  for (Object* root : CanvasRoots()) {
    if (auto* c = root->GetComponent<ui::Canvas>()) c->ForceUpdate();
    Walk(root, 0, out);
  }
  return out;
}

bool UiDump::ReadText(const Object* o, std::string& out) {
  const ui::Text* t = o->GetComponent<ui::Text>();
  if (!t || !t->Enabled()) t = FirstShownText(o);
  if (!t) return false;
  out = t->RichText() ? StripRichText(t->GetText()) : t->GetText();
  return true;
}

std::string UiDump::Text() {
  const std::vector<UiWidget> widgets = Widgets();
  if (widgets.empty()) return "(no canvas)\n";
  std::string out;
  for (const UiWidget& w : widgets) {
    // Two spaces a level: a widget at depth 2 starts after four.
    out.append(static_cast<std::size_t>(w.depth) * 2, ' ');
    out += Str(w.path, "  ", w.kind);
    if (!w.text.empty()) out += Str(" ", Script::Quote(w.text));
    if (w.tappable) out += "  tap";
    out += "\n";
  }
  return out;
}

}  // namespace engine
