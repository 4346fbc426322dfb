/*
 * Lays out the canvases under the given roots and reports text faults as strings: missing glyphs,
 * text outside its canvas or box, and texts that overlap. For each shown canvas, Walk collects the
 * drawn texts and the covering images in hierarchy order, texts wholly hidden by a later image are
 * dropped, and the rest are tested singly and in pairs. All rectangles are in screen pixels. Each
 * canvas gets a fresh Walk, so texts of different canvases are not compared.
 */
#include "engine/ui/layout_check.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

using render::Rect;

Rect Bounds(const std::vector<Vector2>& points) {
  if (points.empty()) return {};
  // Starting from inverted extremes lets the first point set all four sides.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (Vector2 p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give a zero width or height, never a negative one.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// How far `inner` reaches past `outer` on its worst side.
float Overhang(const Rect& inner, const Rect& outer) {
  // Zero or less means fully inside. An inner rect spanning x 10 to 110 in an outer one spanning 0
  // to 100 gives 10 if it fits vertically.
  return std::max({outer.x - inner.x, outer.y - inner.y, inner.x + inner.w - (outer.x + outer.w),
                   inner.y + inner.h - (outer.y + outer.h)});
}

// Matches whole path segments: "Title" fits "Panel/Title" but not "Panel/SubTitle".
bool EndsWith(const std::string& path, const std::string& end) {
  return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0 &&
         (path.size() == end.size() || path[path.size() - end.size() - 1] == '/');
}

struct Drawn {
  Text* text = nullptr;
  Rect ink;
  std::string path;
  std::size_t order = 0;  // among the texts drawn, bottom first
};

struct Walk {
  Rect canvas;
  float scale = 1;
  std::vector<Drawn> texts;
  // A cover lies above the texts with an index below `after`: with after = 2 it can hide texts 0
  // and 1, but not text 2.
  struct Cover {
    std::size_t after;  // the texts drawn before it
    Rect rect;
  };
  std::vector<Cover> covers;

  // Clip is passed by value, so a mask narrows it for this object and its subtree without
  // affecting siblings. A width of 0 means no mask so far.
  void Visit(Object* o, Rect clip) {
    if (!o->ActiveSelf()) return;
    if (auto* mask = o->GetComponent<RectMask>(); mask && mask->Enabled()) clip = IntersectClip(clip, mask->ClipRect());
    const float alpha = CanvasGroup::GroupAlpha(o);
    // A picture that takes the pointer is a layer (a page, a dialog's scrim): what it covers is
    // under it.
    if (auto* image = o->GetComponent<Image>(); image && image->Enabled() && image->RaycastTarget() &&
                                                 image->GetColor().a * alpha > 0.1f)
      covers.push_back({texts.size(), image->Rect()->ScreenRect()});
    // This comes after the cover is recorded, so a text on the same object as an image counts as
    // above it. Nearly transparent, empty and fully clipped texts are left out.
    if (auto* text = o->GetComponent<Text>();
        text && text->Enabled() && text->GetColor().a * alpha > 0.05f && !text->GetText().empty()) {
      Rect ink = TextInk(*text);
      if (clip.w > 0) ink = Intersect(ink, clip);
      if (ink.w > 0 && ink.h > 0) texts.push_back({text, ink, o->Path()});
    }
    for (Object* child : o->Children()) Visit(child, clip);
  }
};

std::string Name(const Drawn& d) {
  std::string shown = d.text->VisibleText();
  // Keeps a fault on one line.
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  return Str(d.path, " \"", shown, "\"");
}

}  // namespace

// Measures the glyph bitmaps, not the line boxes, so blanks add nothing and a text without visible
// glyphs gives an empty rect. Asking for a glyph may rasterise it into the font's atlas.
Rect TextInk(Text& text) {
  const TextLayout& layout = text.Layout();
  RectTransform* rect = text.Rect();
  std::vector<Vector2> corners;
  for (const TextGlyph& g : layout.glyphs) {
    if (!g.font) continue;
    const GlyphInfo& info = g.font->GlyphByIndex(g.glyphIndex, std::clamp(g.size, 1, 512));
    if (info.width == 0 || info.height == 0) continue;
    // With the pen at (10, 20), left 1, top 12 and a bitmap of 8 x 14, the glyph spans x 11 to 19
    // and y 18 to 32.
    const float x0 = g.pen.x + static_cast<float>(info.bitmapLeft), x1 = x0 + static_cast<float>(info.width);
    const float y1 = g.pen.y + static_cast<float>(info.bitmapTop), y0 = y1 - static_cast<float>(info.height);
    // All four corners are mapped, so the bounds still hold the glyph if the mapping turns it.
    for (Vector2 p : {Vector2(x0, y0), Vector2(x1, y0), Vector2(x0, y1), Vector2(x1, y1)})
      corners.push_back(rect->LocalToScreen(p));
  }
  return Bounds(corners);
}

std::vector<std::string> CheckLayout(const std::vector<Object*>& roots, const LayoutRules& rules) {
  std::vector<std::string> faults;
  for (Object* root : roots) {
    if (!root) continue;
    for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
      if (!canvas->Enabled()) continue;
      Object* top = canvas->GetObject();
      bool shown = true;
      // Visit checks activity from the canvas down, so inactive ancestors have to be found here.
      for (Object* o = top; o; o = o->Parent()) shown = shown && o->ActiveSelf();
      if (!shown) continue;
      // Rects must be resolved before anything is measured.
      canvas->ForceUpdate();
      Walk walk;
      walk.canvas = RectTransform::Of(top)->ScreenRect();
      walk.scale = canvas->ScaleFactor();
      walk.Visit(top, Rect{});
      // The slack is given in design units: 2 at a scale of 1.5 allows 3 pixels.
      const float slack = rules.slack * walk.scale;
      std::vector<Drawn> seen;
      for (std::size_t i = 0; i < walk.texts.size(); ++i) {
        const Rect ink = walk.texts[i].ink;
        const bool under = std::any_of(walk.covers.begin(), walk.covers.end(), [&](const Walk::Cover& c) {
          // A text that sticks out of the cover at all still counts as seen.
          return c.after > i && Overhang(ink, c.rect) <= 0;
        });
        if (!under) {
          seen.push_back(walk.texts[i]);
          // Dropping hidden texts shifts positions in `seen`, so the walk index is kept for
          // comparison with `after` below.
          seen.back().order = i;
        }
      }
      for (std::size_t i = 0; i < seen.size(); ++i) {
        const Drawn& a = seen[i];
        const bool unboxed = std::any_of(rules.unboxed.begin(), rules.unboxed.end(),
                                         [&](const std::string& e) { return EndsWith(a.path, e); });
        // One fault per text, naming the first missing character.
        if (const std::u32string& missing = a.text->Layout().missing; !missing.empty())
        {
          char code[16];
          std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing[0]));
          faults.push_back(Str("missing glyph ", EncodeUtf8(missing.substr(0, 1)), " (", code, "): ", Name(a)));
        }
        // A text outside the canvas is not also reported for its box. The unboxed rule lifts the
        // box test alone.
        if (Overhang(a.ink, walk.canvas) > slack)
          faults.push_back(Str("out of the canvas: ", Name(a)));
        else if (!unboxed && Overhang(a.ink, a.text->Rect()->ScreenRect()) > slack)
          faults.push_back(Str("out of its box: ", Name(a)));
        // Starting at i + 1 takes each pair once.
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
          const Drawn& b = seen[j];
          const Rect both = Intersect(a.ink, b.ink);
          // The shared area must exceed the slack in both directions, so texts that merely touch
          // along an edge pass.
          if (both.w <= slack || both.h <= slack) continue;
          // Where the two meet is under a layer drawn between them (a toast's frame over a
          // button): the lower one is hidden there, the upper one reads.
          const bool parted = std::any_of(walk.covers.begin(), walk.covers.end(), [&](const Walk::Cover& c) {
            // For texts with orders 1 and 4, covers with `after` from 2 to 4 were drawn between
            // them.
            return c.after > std::min(a.order, b.order) && c.after <= std::max(a.order, b.order) &&
                   Overhang(both, c.rect) <= 0;
          });
          if (parted) continue;
          const bool allowed = std::any_of(rules.allowed.begin(), rules.allowed.end(), [&](const auto& p) {
            // A pair is allowed whichever of the two was drawn first.
            return (EndsWith(a.path, p.first) && EndsWith(b.path, p.second)) ||
                   (EndsWith(a.path, p.second) && EndsWith(b.path, p.first));
          });
          if (!allowed) faults.push_back(Str("overlap: ", Name(a), " and ", Name(b)));
        }
      }
    }
  }
  return faults;
}

}  // namespace engine::ui
