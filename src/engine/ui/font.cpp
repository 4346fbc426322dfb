/*
 * Opens font faces, shapes runs of characters and rasterises glyphs into atlas pages. A caller
 * picks a face for a character with For, shapes the run with that face's Shape, then passes the
 * indices to GlyphByIndex on the same face, because a glyph index means nothing in another one.
 * FreeType supplies metrics and bitmaps, HarfBuzz supplies indices and positions. Even const
 * methods change per-font state (the current size, the shaping buffer, the shaped runs) without a
 * lock, so calls on one font must not overlap.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/rich_text.h"

namespace engine::ui {

namespace {
constexpr int kPageSize = 1024;
// Sizes are clamped to this before they reach FreeType. Shape scales its results back up for
// larger requests, while metrics and bitmaps stay at the clamped size.
constexpr int kMaxPixelSize = 256;

// Started on first use and kept for the process. A failed start is remembered as null, so it is
// logged once and each Font constructor then takes its failure path.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      Log::Line("fonts: FreeType did not start; texts draw nothing");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

FT_Face Face(void* p) { return static_cast<FT_Face>(p); }

// Weak references: the cache finds a font that is still in use but does not keep it alive. An
// expired entry stays until Load replaces it under the same key.
std::map<std::string, std::weak_ptr<Font>>& Cache() {
  static std::map<std::string, std::weak_ptr<Font>> cache;
  return cache;
}
}  // namespace

// A face that failed to open is cached like any other, so it is not tried again while somebody
// holds it. Plain new is needed because the constructor is private.
std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
  auto& cache = Cache();
  const std::string key = Str(path, "#", faceIndex);
  if (auto it = cache.find(key); it != cache.end())
    if (auto alive = it->second.lock()) return alive;
  std::shared_ptr<Font> font(new Font(path, faceIndex));
  cache[key] = font;
  return font;
}

namespace {
std::vector<std::shared_ptr<Font>>& FallbackList() {
  static std::vector<std::shared_ptr<Font>> list;
  return list;
}
}  // namespace

// Null and unloaded faces are dropped here, which lets For dereference each entry without a check.
void Font::SetFallbacks(std::vector<std::shared_ptr<Font>> fonts) {
  std::erase_if(fonts, [](const std::shared_ptr<Font>& f) { return !f || !f->Loaded(); });
  FallbackList() = std::move(fonts);
}

const std::vector<std::shared_ptr<Font>>& Font::Fallbacks() { return FallbackList(); }

// The pointer is borrowed: a fallback is owned by the list, so replacing the list may free it.
// Returning this face when nobody has the character makes it draw as this face's missing-glyph
// box.
Font* Font::For(char32_t codePoint) {
  if (HasGlyph(codePoint)) return this;
  for (const auto& f : FallbackList())
    if (f.get() != this && f->HasGlyph(codePoint)) return f.get();
  return this;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = Load(kDefaultPath);
  return font;
}

std::shared_ptr<Font> Font::Bold() {
  static std::shared_ptr<Font> font = Load(kBoldPath);
  return font;
}

// On failure face_ and shaper_ stay null, and the other methods test those before touching either
// library.
Font::Font(std::string path, int faceIndex) : path_(std::move(path)), faceIndex_(faceIndex) {
  FT_Library lib = Library();
  FT_Face face = nullptr;
  if (!lib || FT_New_Face(lib, path_.c_str(), faceIndex_, &face) != 0) {
    Log::Line(Str("fonts: cannot open ", path_, " (install fonts-dejavu-core); its texts draw nothing"));
    return;
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  face_ = face;
  // HarfBuzz reads the same file through its own OpenType tables, so shaping never disturbs the
  // size FreeType rasterises at.
  hb_blob_t* blob = hb_blob_create_from_file(path_.c_str());
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex_));
  shaper_ = hb_font_create(hbFace);
  // The HarfBuzz font holds its own reference to the face, and the face to the blob, so the local
  // references can go.
  hb_face_destroy(hbFace);
  hb_blob_destroy(blob);
}

Font::~Font() {
  if (buffer_) hb_buffer_destroy(static_cast<hb_buffer_t*>(buffer_));
  if (shaper_) hb_font_destroy(static_cast<hb_font_t*>(shaper_));
  if (face_) FT_Done_Face(Face(face_));
}

// Results are memoised, and the returned reference points into the map. Later insertions leave it
// in place, but the clear at 4096 entries destroys it, so callers must copy what they need beyond
// the next call.
const std::vector<Font::Shaped>& Font::Shape(std::u32string_view run, int pixelSize, const std::string& language) const {
  static const std::vector<Shaped> none;
  if (!shaper_ || run.empty()) return none;
  std::string key = std::to_string(pixelSize);
  key += '/';
  key += language;
  key += '/';
  // The raw bytes of the characters go in last, after the two separators, so their content cannot
  // be confused with the size or the language.
  key.append(reinterpret_cast<const char*>(run.data()), run.size() * sizeof(char32_t));
  if (auto it = shaped_.find(key); it != shaped_.end()) return it->second;
  if (shaped_.size() >= 4096) shaped_.clear();
  std::vector<Shaped> out;
  auto* font = static_cast<hb_font_t*>(shaper_);
  // HarfBuzz works in 1/64 pixel here: size 20 gives a scale of 1280, and an advance of 640 comes
  // back as 10 pixels.
  const int scale = std::clamp(pixelSize, 1, kMaxPixelSize) * 64;
  hb_font_set_scale(font, scale, scale);
  if (!buffer_) buffer_ = hb_buffer_create();
  auto* buf = static_cast<hb_buffer_t*>(buffer_);
  hb_buffer_clear_contents(buf);
  hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(run.data()), static_cast<int>(run.size()), 0,
                      static_cast<int>(run.size()));
  hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  // Guessing fills in script, language and direction from the characters. It must come before the
  // next two calls, which override the direction and, when one is given, the language.
  hb_buffer_guess_segment_properties(buf);
  // The layout runs left to right; a right-to-left script would need its own line order.
  hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
  if (!language.empty()) hb_buffer_set_language(buf, hb_language_from_string(language.c_str(), -1));
  hb_shape(font, buf, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  // Makes up for the clamp: a request for size 512 is shaped at 256 and its positions are
  // multiplied by 2. Within 1 to 256 the factor is 1.
  const float k = static_cast<float>(pixelSize) / static_cast<float>(std::clamp(pixelSize, 1, kMaxPixelSize));
  out.reserve(count);
  for (unsigned i = 0; i < count; ++i)
    out.push_back({info[i].codepoint, info[i].cluster, static_cast<float>(pos[i].x_advance) / 64.0f * k,
                   static_cast<float>(pos[i].x_offset) / 64.0f * k, static_cast<float>(pos[i].y_offset) / 64.0f * k});
  return shaped_.emplace(std::move(key), std::move(out)).first->second;
}

// The size is state of the FreeType face, so it must be set before reading metrics or loading a
// glyph. The initial 0 never matches, since callers clamp to at least 1.
void Font::SetSize(int pixelSize) const {
  if (currentSize_ == pixelSize) return;
  FT_Set_Pixel_Sizes(Face(face_), 0, static_cast<FT_UInt>(pixelSize));
  currentSize_ = pixelSize;
}

float Font::Ascender(int pixelSize) const {
  if (!face_) return 0;
  SetSize(std::clamp(pixelSize, 1, kMaxPixelSize));
  return static_cast<float>(Face(face_)->size->metrics.ascender) / 64.0f;
}

float Font::Descender(int pixelSize) const {
  if (!face_) return 0;
  SetSize(std::clamp(pixelSize, 1, kMaxPixelSize));
  // FreeType counts the descender as negative below the baseline, in 1/64 pixel; the sign is
  // turned to give a positive depth.
  return -static_cast<float>(Face(face_)->size->metrics.descender) / 64.0f;
}

float Font::LineHeight(int pixelSize) const {
  if (!face_) return 0;
  SetSize(std::clamp(pixelSize, 1, kMaxPixelSize));
  return static_cast<float>(Face(face_)->size->metrics.height) / 64.0f;
}

bool Font::HasGlyph(char32_t codePoint) const {
  return face_ && FT_Get_Char_Index(Face(face_), codePoint) != 0;
}

// Packs glyphs left to right on shelves, with a blank pixel between neighbours. A 10 x 12 glyph on
// a new page lands at (1, 1) and the next at (12, 1); if no taller glyph joins them, the following
// shelf starts at y = 14. False means the bitmap cannot fit even an empty page. On success the
// spot is in pages_.back(), as earlier pages are never revisited.
bool Font::Place(int w, int h, int& x, int& y) {
  if (w > kPageSize - 2 || h > kPageSize - 2) return false;
  if (pages_.empty() || shelfX_ + w + 1 > kPageSize) {
    shelfX_ = 1;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (pages_.empty() || shelfY_ + h + 1 > kPageSize) {
    // Coverage only (one byte a pixel, drawn as white with that alpha), so filtering at glyph
    // edges fades without darkening. The page keeps its pixels: glyphs are added to it later.
    auto page = std::make_shared<render::Texture>(render::Image::Coverage(kPageSize, kPageSize),
                                                  Str("glyphs ", path_, " #", pages_.size()));
    page->keepPixels = true;
    pages_.push_back(page);
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

const GlyphInfo& Font::Glyph(char32_t codePoint, int pixelSize) {
  static const GlyphInfo none;
  if (!face_) return none;
  return GlyphByIndex(FT_Get_Char_Index(Face(face_), codePoint), pixelSize);
}

const GlyphInfo& Font::GlyphByIndex(std::uint32_t index, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // The clamped size needs at most 9 bits, so it cannot run into the index above bit 16.
  const std::uint64_t key = (static_cast<std::uint64_t>(index) << 16) | static_cast<std::uint64_t>(pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // The entry is made before loading, so a glyph that fails is remembered too and not retried.
  // References to map values survive later insertions.
  GlyphInfo& info = glyphs_[key];
  if (!face_) return info;
  FT_Face face = Face(face_);
  SetSize(pixelSize);
  info.missing = index == 0;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return info;
  const FT_GlyphSlot slot = face->glyph;
  // The linear advance is the unhinted one in 16.16 fixed point: 655360 is 10 pixels.
  info.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
  info.bitmapLeft = slot->bitmap_left;
  info.bitmapTop = slot->bitmap_top;
  const FT_Bitmap& bmp = slot->bitmap;
  const int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
  if (w == 0 || h == 0 || bmp.pixel_mode != FT_PIXEL_MODE_GRAY) return info;
  int x = 0, y = 0;
  // Width, height and page are still unset on these early returns, so the glyph draws nothing but
  // keeps its advance.
  if (!Place(w, h, x, y)) return info;
  // Only the glyph's rectangle is uploaded again.
  render::Image& img = pages_.back()->MutableImage({x, y, w, h});
  for (int row = 0; row < h; ++row) {
    // Rows are stepped by pitch, which may differ from the width; w bytes of each are copied.
    const unsigned char* src = bmp.buffer + static_cast<std::ptrdiff_t>(row) * bmp.pitch;
    std::copy(src, src + w, img.pixels.data() + static_cast<std::size_t>(y + row) * kPageSize + x);
  }
  info.width = w;
  info.height = h;
  info.page = pages_.back();
  info.x = x;
  info.y = y;
  return info;
}

std::u32string DecodeUtf8(std::string_view text) {
  // One character reading with rich text's, so a typed text counts what is drawn.
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    i += Utf8SequenceLength(text, i, &cp);
    out.push_back(cp);
  }
  return out;
}

// The first byte carries the sequence length and each following byte six bits. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace engine::ui
