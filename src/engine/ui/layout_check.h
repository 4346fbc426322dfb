#pragma once
// The layout check: what a canvas shows that a reader would find broken. Every text drawn (shown,
// not faded out, inside its masks and not under a later layer that covers the whole canvas) is
// measured by the ink of its glyphs, from the same font the canvas draws with, and
//
//   - two texts whose ink intersects overlap, unless a layer drawn between them hides the
//     lower one where they meet;
//   - a text whose ink leaves its own rect, or the canvas, is out of its box;
//   - a text with a character no face has (neither its own nor a fallback) misses a glyph.
//
// Texts meant to lie over each other (a count on its own badge, say) are named in `allowed` by
// the end of their paths ("Badge/Count"); a text whose box is not a bound (a floating number
// flying across the screen) is left out by `unboxed`.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/draw_list_2d.h"

namespace engine::ui {

class Text;

struct LayoutRules {
  /// Pairs of path endings that may overlap ({"A", "B"} allows A over B and B over A).
  std::vector<std::pair<std::string, std::string>> allowed;
  /// Path endings of texts that may leave their own rect (not the canvas).
  std::vector<std::string> unboxed;
  /// How far ink may stray, in design units, before it counts (antialiasing, rounding).
  float slack = 1.5f;
};

/// The ink of a text's glyphs, in screen pixels (w = 0 for a text with no ink).
render::Rect TextInk(Text& text);

/// Each fault on the shown canvases under `roots`, one line each:
/// "overlap: Canvas/A/Name \"NAME\" and Canvas/A/Score \"0\"" or "out of its box: ...".
std::vector<std::string> CheckLayout(const std::vector<Object*>& roots, const LayoutRules& rules = {});

}  // namespace engine::ui
