#pragma once
// Sprites: pictures drawn by code with signed-distance shapes (SdfPainter) onto shared pages,
// looked up by name. Pictures are drawn at twice their native size (pixelsPerUnit 2), white or
// in their own colours; white ones take the Image's colour. A picture gets its rectangle on a
// page from its size alone when it is first asked for; a page's pixels are painted only when the
// renderer first draws from it, every picture of the page at once, so a run without a renderer
// (headless) paints nothing and still lays out every sprite at its size.
//
// The toolkit's own pictures, always there:
//
//   "white"                 a plain white square (tint it for flat rectangles)
//   "circle", "ring"        a filled disc, a ring
//   "button"                rounded button, nine-sliced, white with a soft top light
//   "button_flat"           rounded rectangle, nine-sliced, plain white
//   "pill"                  fully rounded bar, nine-sliced (slider tracks, progress bars)
//   "panel"                 panel frame, nine-sliced: dark fill, light rim
//   "frame"                 panel frame, nine-sliced, light grey rim on white (tint it)
//   "lock", "star", "star_empty", "arrow_left", "arrow_right", "arrow_up", "arrow_down",
//   "tick", "cross", "plus", "pause", "play", "home", "replay", "gear"
//
// An application adds its own named pictures with Define (painted on first use, like the ones
// above) or Register (made elsewhere), and pictures made on demand, one per look, with Painted.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class SdfPainter;

class Sprites {
 public:
  /// Paints one picture into the region a painter covers.
  using Draw = std::function<void(SdfPainter&)>;

  /// The named sprite; an empty sprite (and one log line per name) for an unknown name.
  static Sprite Get(std::string_view name);
  static bool Has(std::string_view name);
  /// Every name Get knows, drawn yet or not, in alphabetical order.
  static std::vector<std::string> Names();
  /// Adds or replaces a named sprite (pictures made elsewhere).
  static void Register(const std::string& name, const Sprite& sprite);
  /// Adds or replaces a named picture painted by `draw` into a `width` x `height` pixel region
  /// of a page, when that page is first drawn. `draw` is kept and may run again (the renderer
  /// dropped the page's pixels), so it captures by value. Only records the recipe, so it is safe
  /// from a static initialiser (before any font or window exists). With a `cacheKey` the
  /// picture goes through the disk cache (engine/core/disk_cache.h): the key must name all that
  /// the picture depends on besides the program's own code (which the cache already tells).
  static void Define(const std::string& name, int width, int height, Draw draw, SpriteBorder border = {},
                     std::string cacheKey = {});
  /// The picture painted by `draw` for `key`, placed the first time the key is asked for and kept
  /// (`width`, `height` up to 1024 pixels), on pages apart from the named pictures': pictures made
  /// on demand, one per look. Painted with its page like a named picture, or at once on a page
  /// already drawn. The key names the picture; a later call with the same key returns it.
  static Sprite Painted(const std::string& key, int width, int height, const Draw& draw);
  /// Stamps one character of the bold face (a digit, a sign) `pixelSize` pixels tall, centred at
  /// a normalised point of a picture being painted. Nothing when no font can be loaded.
  static void StampGlyph(SdfPainter& painter, char32_t character, int pixelSize, Vector2 centre, Color color);
};

}  // namespace engine::ui
