#pragma once
// Font: a TrueType face (DejaVu by default) rasterised on demand through FreeType into shared
// glyph atlases, one glyph per code point and pixel size. Atlas pages are coverage Textures (one
// byte a pixel, drawn as white with that alpha). Works without a GPU; the renderer uploads pages when they change.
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
  /// Loads a face from a file; the result is cached by path.
  static std::shared_ptr<Font> Load(const std::string& path);
  /// DejaVu Sans and DejaVu Sans Bold from Debian's fonts-dejavu-core.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> Bold();
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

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
  /// The atlas pages made so far.
  const std::vector<render::TexturePtr>& Pages() const { return pages_; }

 private:
  explicit Font(std::string path);
  void SetSize(int pixelSize) const;
  bool Place(int w, int h, int& x, int& y);

  std::string path_;
  void* face_ = nullptr;  // FT_Face
  mutable int currentSize_ = 0;
  std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;
  std::vector<render::TexturePtr> pages_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

/// UTF-8 to code points; each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::ui
