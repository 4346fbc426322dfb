/*
 * A small value type, opaque white by default, that can be built from floats, packed hex or text.
 * The constructors store components as given without clamping, so keeping them in range is up to
 * the caller.
 */
#pragma once
// RGBA colour with components in [0, 1].
#include <cstdint>
#include <string_view>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  /// From 0xRRGGBB (opaque) bytes.
  static constexpr Color Hex(std::uint32_t rgb, float a = 1) {
    // 0xFF8000 gives 1, 128 / 255 (about 0.502) and 0. Bits above the low 24 are ignored; alpha
    // comes from its own argument.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
  }
  /// Parses "#rrggbb" or "#rrggbbaa" (the '#' optional); false on anything else.
  static bool Parse(std::string_view text, Color& out);
  static Color Lerp(const Color& a, const Color& b, float t);
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Compares floats exactly, so colours reached by different arithmetic may differ.
  bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // This is transparent black: halfway from it to White, Lerp gives 0.5 in all four components.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace engine
