/*
 * Converts hex text to a colour and blends colours by component.
 */
#include "engine/math/color.h"

#include "engine/math/math.h"

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::Parse(std::string_view text, Color& out) {
  if (!text.empty() && text[0] == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // Alpha starts at 1, so six-digit text gives an opaque colour.
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // Two digits make one byte: "80" is 8 * 16 + 0 = 128, or about 0.502.
    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Written only once every digit has passed, so a failed parse leaves out untouched.
  out = Color(c[0], c[1], c[2], c[3]);
  return true;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
