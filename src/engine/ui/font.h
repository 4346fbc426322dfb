#pragma once
// Font: a TrueType or OpenType face (DejaVu by default) rasterised on demand through FreeType into
// shared glyph atlases, one glyph per glyph index and pixel size, and shaped by HarfBuzz (kerning,
// ligatures, marks). Atlas pages are coverage Textures (one byte a pixel, drawn as white with that
// alpha). Works without a GPU; the renderer uploads pages when they change.
//
// Fallback: a text's characters that its face lacks are drawn from the first face of the
// process-wide fallback list that has them (SetFallbacks: the faces of other scripts, CJK say).
//
// A face that cannot be loaded logs one line and behaves as an empty font (texts measure 0 and
// draw nothing) rather than stopping the game.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"

namespace engine::ui {

struct GlyphInfo {
  float advance = 0;        ///< pixels to the next pen position
  int bitmapLeft = 0;       ///< pixels from the pen to the bitmap's left edge
  int bitmapTop = 0;        ///< pixels from the baseline up to the bitmap's top edge
  int width = 0, height = 0;  ///< bitmap size in pixels (0 for blanks)
  render::TexturePtr page;  ///< atlas page holding the bitmap
  int x = 0, y = 0;         ///< bitmap's top-left in the page
  bool missing = false;     ///< the face has no glyph for this code point (drawn as its box)
};

class Font {
 public:
  /// Loads a face from a file (`faceIndex` picks one face of a collection); cached by both.
  static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
  /// DejaVu Sans and DejaVu Sans Bold from Debian's fonts-dejavu-core.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> Bold();
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The faces a text falls back to, in order, for characters its own face lacks.
  static void SetFallbacks(std::vector<std::shared_ptr<Font>> fonts);
  static const std::vector<std::shared_ptr<Font>>& Fallbacks();
  /// This face, then the fallbacks: the first that has `codePoint` (this one when none has it).
  Font* For(char32_t codePoint);

  bool Loaded() const { return face_ != nullptr; }
  const std::string& Path() const { return path_; }
  /// Pixels above the baseline, below it (positive), and from one baseline to the next, at a
  /// pixel size.
  float Ascender(int pixelSize) const;
  float Descender(int pixelSize) const;
  float LineHeight(int pixelSize) const;
  bool HasGlyph(char32_t codePoint) const;
  /// The glyph at a pixel size (1 to 512), rasterised on first use.
  const GlyphInfo& Glyph(char32_t codePoint, int pixelSize);
  /// The same by the face's glyph index (as shaping gives it); index 0 is the missing glyph's box.
  const GlyphInfo& GlyphByIndex(std::uint32_t index, int pixelSize);

  /// One glyph of a shaped run, in pixels at the size it was shaped at.
  struct Shaped {
    std::uint32_t index = 0;     ///< glyph index in this face
    std::uint32_t cluster = 0;   ///< the first character (position in the run) it stands for
    float advance = 0, dx = 0, dy = 0;
  };
  /// Shapes a run of characters this face draws, left to right, at a pixel size; `language` is a
  /// BCP 47 tag ("ja", "zh-Hans") that picks the local forms where a face has them.
  /// The result stays valid until the next call.
  const std::vector<Shaped>& Shape(std::u32string_view run, int pixelSize, const std::string& language = {}) const;
  /// The atlas pages made so far.
  const std::vector<render::TexturePtr>& Pages() const { return pages_; }

 private:
  Font(std::string path, int faceIndex);
  void SetSize(int pixelSize) const;
  bool Place(int w, int h, int& x, int& y);

  std::string path_;
  int faceIndex_ = 0;
  // Shaped runs by size, language and characters: a text laid out again (a new rect, best fit's
  // tries, the same label on every row) shapes nothing twice. Emptied when it grows large.
  mutable std::unordered_map<std::string, std::vector<Shaped>> shaped_;
  mutable void* buffer_ = nullptr;  // hb_buffer_t, reused
  void* face_ = nullptr;  // FT_Face
  void* shaper_ = nullptr;  // hb_font_t, on the same file
  mutable int currentSize_ = 0;
  std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;
  std::vector<render::TexturePtr> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

/// UTF-8 to code points; each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::ui
